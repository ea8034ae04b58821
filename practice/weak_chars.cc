#include "practice/weak_chars.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/utf8.h"
#include "morse/code_table.h"
#include "morse/tokenizer.h"

namespace kivo::practice {
namespace {

// What a record's character sounds like: its code in the fullest table, or
// the text itself (kept apart from every code) when no table has it or it
// is not one character.
std::string SoundOf(const std::string& character) {
  static const morse::CodeTables* const every =
      new morse::CodeTables(morse::BuildCodeTables(true, true, true, false, "", ""));
  const std::string* code =
      morse::Tokenize(character).size() == 1 ? every->TokenCode(character) : nullptr;
  return code == nullptr ? character : '\x01' + *code;
}

// The spelling of a merged character that groups are drawn in: the records'
// own, most sent first, then the other spellings of its sound in the live
// table (plain characters before prosigns), the first that the check lets
// through; the first record's when none does (then the pool leaves it out).
std::string SpellingFor(const std::string& sound, std::vector<const CharacterRecord*> spellings,
                        const SendableCheck& check) {
  std::stable_sort(
      spellings.begin(), spellings.end(),
      [](const CharacterRecord* a, const CharacterRecord* b) { return a->Sent > b->Sent; });
  for (const CharacterRecord* r : spellings) {
    if (check.Fits(r->Character)) return r->Character;
  }
  std::vector<std::string> others;
  for (const auto& [cp, code] : check.tables().MorseTable) {
    if ('\x01' + code == sound) others.push_back(utf8::Encode(cp));
  }
  for (const auto& [name, code] : check.tables().ProsignTable) {
    if ('\x01' + code == sound) others.push_back("<" + name + ">");
  }
  // Plain characters first, then prosigns, each in the order of their text.
  std::sort(others.begin(), others.end(), [](const std::string& a, const std::string& b) {
    return std::make_pair(a.front() == '<', a) < std::make_pair(b.front() == '<', b);
  });
  for (const std::string& o : others) {
    if (check.Fits(o)) return o;
  }
  return spellings.front()->Character;
}

// A weakness as the exact fraction Fifths / (5 * Sent): the error rate in
// fifths, plus the slow share.
struct Scored {
  size_t Record;
  __int128 Fifths;
  int64_t Sent;
};

}  // namespace

std::vector<CharacterRecord> MergedBySound(const std::vector<CharacterRecord>& records,
                                           const SendableCheck& check) {
  std::vector<std::string> sounds;  // in the order each first appears
  std::map<std::string, std::vector<const CharacterRecord*>> spellings;
  for (const CharacterRecord& r : records) {
    const std::string sound = SoundOf(r.Character);
    auto& list = spellings[sound];
    if (list.empty()) sounds.push_back(sound);
    list.push_back(&r);
  }
  std::vector<CharacterRecord> merged;
  merged.reserve(sounds.size());
  for (const std::string& sound : sounds) {
    const auto& list = spellings[sound];
    CharacterRecord m{SpellingFor(sound, list, check)};
    for (const CharacterRecord* r : list) {
      m.Sent += r->Sent;
      m.Correct += std::clamp<int64_t>(r->Correct, 0, r->Sent);
      m.Slow = m.Slow || r->Slow;
    }
    merged.push_back(std::move(m));
  }
  return merged;
}

WeightedPool WeakPool(const std::vector<CharacterRecord>& history, const SendableCheck& check) {
  const std::vector<CharacterRecord> records = MergedBySound(history, check);
  std::vector<Scored> scored;
  for (size_t i = 0; i < records.size(); ++i) {
    const CharacterRecord& r = records[i];
    if ((r.Sent < kWeakMinimumSent && !r.Slow) || r.Sent <= 0 || !check.Fits(r.Character)) {
      continue;
    }
    const int64_t correct = std::clamp<int64_t>(r.Correct, 0, r.Sent);
    const __int128 fifths = static_cast<__int128>(r.Sent - correct) * 5 +
                            (r.Slow ? static_cast<__int128>(r.Sent) * kWeakSlowFifths : 0);
    const __int128 whole = static_cast<__int128>(r.Sent) * 5;
    scored.push_back({i, std::min(fifths, whole), r.Sent});
  }
  // Weaker first, compared exactly: a/b > c/d <=> a*d > c*b.
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    return a.Fifths * b.Sent > b.Fifths * a.Sent;
  });
  if (scored.size() > kWeakPoolSize) scored.resize(kWeakPoolSize);
  WeightedPool pool;
  for (const Scored& s : scored) {
    pool.Tokens.push_back(records[s.Record].Character);
    const auto ppm = static_cast<uint64_t>(s.Fifths * 200000 / s.Sent);
    pool.Weights.push_back(std::max<uint64_t>(ppm, 1));
  }
  return pool;
}

Status GenerateWeak(const WeakRequest& request, const std::vector<CharacterRecord>& records,
                    const SendableCheck& check, std::string* out) {
  const WeightedPool pool = WeakPool(records, check);
  if (pool.Tokens.empty()) {
    const std::vector<CharacterRecord> merged = MergedBySound(records, check);
    const bool any_sent = std::any_of(
        merged.begin(), merged.end(),
        [&check](const CharacterRecord& r) { return r.Sent > 0 && check.Fits(r.Character); });
    return Status::Error(std::string(any_sent ? kTooFewSends : kNoHistoryYet));
  }
  return FillWithGroups(pool, request.Length, request.Minutes, request.Seed, check, out);
}

}  // namespace kivo::practice
