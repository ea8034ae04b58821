#include "training/copy_score.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "training/alignment.h"

namespace kivo::training {
namespace {

// Gives every distinct text a small number so the alignment compares ints.
class Interner {
 public:
  uint32_t Id(const std::string& key) {
    auto [it, added] = ids_.try_emplace(key, static_cast<uint32_t>(ids_.size()));
    return it->second;
  }

 private:
  std::unordered_map<std::string, uint32_t> ids_;
};

struct Flat {
  std::vector<CopyUnit> units;
  std::vector<bool> word_start;
};

Flat Flatten(const std::vector<std::vector<CopyUnit>>& words) {
  Flat flat;
  for (const auto& word : words) {
    for (size_t i = 0; i < word.size(); ++i) {
      flat.units.push_back(word[i]);
      flat.word_start.push_back(i == 0);
    }
  }
  return flat;
}

std::string WordKey(const std::vector<CopyUnit>& word) {
  std::string key;
  for (const CopyUnit& u : word) key += u.key + '\x1f';
  return key;
}

int Percent(int good, int total) { return total <= 0 ? 0 : std::max(0, 100 * good / total); }

}  // namespace

CopyScore ScoreCopy(std::string_view sent_text, std::string_view copied_text,
                    const ProsignAliases& aliases) {
  const auto sent_words = CopyWords(sent_text, aliases);
  const auto copied_words = CopyWords(copied_text, aliases);
  const Flat sent = Flatten(sent_words);
  const Flat copied = Flatten(copied_words);

  Interner chars;
  std::vector<uint32_t> a, b;
  for (const CopyUnit& u : sent.units) a.push_back(chars.Id(u.key));
  for (const CopyUnit& u : copied.units) b.push_back(chars.Id(u.key));
  const Alignment alignment = Align(a, b);

  CopyScore score;
  score.chars_sent = static_cast<int>(a.size());
  score.char_errors = alignment.distance;
  score.char_percent = Percent(score.chars_sent - score.char_errors, score.chars_sent);

  std::map<std::string, CharCount> counts;
  std::map<std::pair<std::string, std::string>, int> confusions;
  for (const AlignStep& step : alignment.steps) {
    CharMark mark{CharMark::Kind::kExtra, "", "", false};
    if (step.sent_index >= 0) {
      mark.sent = sent.units[step.sent_index].text;
      mark.word_start = sent.word_start[step.sent_index];
      CharCount& count = counts[mark.sent];
      count.character = mark.sent;
      ++count.sent;
      if (step.op == EditOp::kMatch) ++count.correct;
    }
    if (step.copied_index >= 0) mark.copied = copied.units[step.copied_index].text;
    switch (step.op) {
      case EditOp::kMatch:
        mark.kind = CharMark::Kind::kCorrect;
        break;
      case EditOp::kSubstitute:
        mark.kind = CharMark::Kind::kWrong;
        break;
      case EditOp::kDelete:
        mark.kind = CharMark::Kind::kMissed;
        break;
      case EditOp::kInsert:
        mark.kind = CharMark::Kind::kExtra;
        break;
    }
    if (step.op != EditOp::kMatch) ++confusions[{mark.sent, mark.copied}];
    score.marks.push_back(std::move(mark));
  }
  for (auto& [ch, count] : counts) score.per_char.push_back(std::move(count));
  for (const auto& [key, n] : confusions) score.confusions.push_back({key.first, key.second, n});
  std::stable_sort(score.confusions.begin(), score.confusions.end(),
                   [](const Confusion& x, const Confusion& y) { return x.count > y.count; });

  Interner words;
  std::vector<uint32_t> wa, wb;
  for (const auto& w : sent_words) wa.push_back(words.Id(WordKey(w)));
  for (const auto& w : copied_words) wb.push_back(words.Id(WordKey(w)));
  score.words_sent = static_cast<int>(wa.size());
  for (const AlignStep& step : Align(wa, wb).steps) {
    if (step.op == EditOp::kMatch) ++score.words_correct;
  }
  score.word_percent = Percent(score.words_correct, score.words_sent);
  return score;
}

std::string ConfusionSummary(const std::vector<Confusion>& confusions, size_t limit) {
  std::string out;
  size_t shown = 0;
  for (const Confusion& c : confusions) {
    if (c.sent.empty() || shown == limit) continue;
    if (!out.empty()) out += ", ";
    out += c.copied.empty() ? c.sent + " missed " : c.sent + " copied as " + c.copied + " ";
    out += std::to_string(c.count) + "\u00D7";
    ++shown;
  }
  return out;
}

}  // namespace kivo::training
