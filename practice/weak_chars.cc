#include "practice/weak_chars.h"

#include <algorithm>

namespace kivo::practice {
namespace {

// A weakness as the exact fraction Fifths / (5 * Sent): the error rate in
// fifths, plus the slow share.
struct Scored {
  size_t Record;
  __int128 Fifths;
  int64_t Sent;
};

}  // namespace

WeightedPool WeakPool(const std::vector<CharacterRecord>& records, const SendableCheck& check) {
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
    const bool any_sent = std::any_of(
        records.begin(), records.end(),
        [&check](const CharacterRecord& r) { return r.Sent > 0 && check.Fits(r.Character); });
    return Status::Error(std::string(any_sent ? kTooFewSends : kNoHistoryYet));
  }
  return FillWithGroups(pool, request.Length, request.Minutes, request.Seed, check, out);
}

}  // namespace kivo::practice
