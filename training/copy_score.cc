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
  std::vector<CopyUnit> Units;
  std::vector<bool> WordStart;
};

Flat Flatten(const std::vector<std::vector<CopyUnit>>& words) {
  Flat flat;
  for (const auto& word : words) {
    for (size_t i = 0; i < word.size(); ++i) {
      flat.Units.push_back(word[i]);
      flat.WordStart.push_back(i == 0);
    }
  }
  return flat;
}

std::string WordKey(const std::vector<CopyUnit>& word) {
  std::string key;
  for (const CopyUnit& u : word) key += u.Key + '\x1f';
  return key;
}

int Percent(int good, int total) { return total <= 0 ? 0 : std::max(0, 100 * good / total); }

}  // namespace

CopyScore ScoreCopy(std::string_view sent_text, std::string_view copied_text,
                    const SoundKeys& sounds) {
  const auto sent_words = CopyWords(sent_text, sounds);
  const auto copied_words = CopyWords(copied_text, sounds);
  const Flat sent = Flatten(sent_words);
  const Flat copied = Flatten(copied_words);

  Interner chars;
  std::vector<uint32_t> a, b;
  for (const CopyUnit& u : sent.Units) a.push_back(chars.Id(u.Key));
  for (const CopyUnit& u : copied.Units) b.push_back(chars.Id(u.Key));
  const Alignment alignment = Align(a, b);

  CopyScore score;
  score.CharsSent = static_cast<int>(a.size());
  score.CharErrors = alignment.Distance;
  score.CharPercent = Percent(score.CharsSent - score.CharErrors, score.CharsSent);

  std::map<std::string, CharCount> counts;
  std::map<std::pair<std::string, std::string>, int> confusions;
  for (const AlignStep& step : alignment.Steps) {
    CharMark mark{CharMark::Kind::kExtra, "", "", false};
    if (step.SentIndex >= 0) {
      mark.Sent = sent.Units[step.SentIndex].Text;
      mark.WordStart = sent.WordStart[step.SentIndex];
      CharCount& count = counts[mark.Sent];
      count.Character = mark.Sent;
      ++count.Sent;
      if (step.Op == EditOp::kMatch) ++count.Correct;
    }
    if (step.CopiedIndex >= 0) mark.Copied = copied.Units[step.CopiedIndex].Text;
    switch (step.Op) {
      case EditOp::kMatch:
        mark.Verdict = CharMark::Kind::kCorrect;
        break;
      case EditOp::kSubstitute:
        mark.Verdict = CharMark::Kind::kWrong;
        break;
      case EditOp::kDelete:
        mark.Verdict = CharMark::Kind::kMissed;
        break;
      case EditOp::kInsert:
        mark.Verdict = CharMark::Kind::kExtra;
        break;
    }
    if (step.Op != EditOp::kMatch) ++confusions[{mark.Sent, mark.Copied}];
    score.Marks.push_back(std::move(mark));
  }
  for (auto& [ch, count] : counts) score.PerChar.push_back(std::move(count));
  for (const auto& [key, n] : confusions) score.Confusions.push_back({key.first, key.second, n});
  std::stable_sort(score.Confusions.begin(), score.Confusions.end(),
                   [](const Confusion& x, const Confusion& y) { return x.Count > y.Count; });

  Interner words;
  std::vector<uint32_t> wa, wb;
  for (const auto& w : sent_words) wa.push_back(words.Id(WordKey(w)));
  for (const auto& w : copied_words) wb.push_back(words.Id(WordKey(w)));
  score.WordsSent = static_cast<int>(wa.size());
  for (const AlignStep& step : Align(wa, wb).Steps) {
    if (step.Op == EditOp::kMatch) ++score.WordsCorrect;
  }
  score.WordPercent = Percent(score.WordsCorrect, score.WordsSent);
  return score;
}

std::string ConfusionSummary(const std::vector<Confusion>& confusions, size_t limit) {
  std::string out;
  size_t shown = 0;
  for (const Confusion& c : confusions) {
    if (c.Sent.empty() || shown == limit) continue;
    if (!out.empty()) out += ", ";
    out += c.Copied.empty() ? c.Sent + " missed " : c.Sent + " copied as " + c.Copied + " ";
    out += std::to_string(c.Count) + "\u00D7";
    ++shown;
  }
  return out;
}

}  // namespace kivo::training
