#include "practice/weak_chars.h"

#include <algorithm>


namespace kivo::practice {
namespace {

struct Scored {
  size_t record;
  int64_t errors;
  int64_t sent;
};

}  // namespace

WeightedPool WeakPool(const std::vector<CharacterRecord>& records, const SendableCheck& check) {
  std::vector<Scored> scored;
  for (size_t i = 0; i < records.size(); ++i) {
    const CharacterRecord& r = records[i];
    if (r.sent < kWeakMinimumSent || !check.Fits(r.character)) continue;
    const int64_t correct = std::clamp<int64_t>(r.correct, 0, r.sent);
    scored.push_back({i, r.sent - correct, r.sent});
  }
  // Higher error rate first, compared exactly: a/b > c/d <=> a*d > c*b.
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    return static_cast<__int128>(a.errors) * b.sent > static_cast<__int128>(b.errors) * a.sent;
  });
  if (scored.size() > kWeakPoolSize) scored.resize(kWeakPoolSize);
  WeightedPool pool;
  for (const Scored& s : scored) {
    pool.tokens.push_back(records[s.record].character);
    const auto ppm = static_cast<uint64_t>(static_cast<__int128>(s.errors) * 1000000 / s.sent);
    pool.weights.push_back(std::max<uint64_t>(ppm, 1));
  }
  return pool;
}

Status GenerateWeak(const WeakRequest& request, const std::vector<CharacterRecord>& records,
                    const SendableCheck& check, std::string* out) {
  const WeightedPool pool = WeakPool(records, check);
  if (pool.tokens.empty()) return Status::Error(std::string(kNoHistoryYet));
  return FillWithGroups(pool, request.length, request.minutes, request.seed, check, out);
}

}  // namespace kivo::practice
