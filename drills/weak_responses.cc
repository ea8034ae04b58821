#include "drills/weak_responses.h"

#include <algorithm>
#include <cstdint>

namespace kivo::drills {

bool IsSlowRecognition(int count, int median_ms, int own_median_ms) {
  if (count < kSlowMinimumAnswers) return false;
  if (median_ms > kSlowLimitMs) return true;
  return int64_t{median_ms} * 100 >= int64_t{own_median_ms} * kSlowOwnMedianPercent &&
         int64_t{median_ms} - own_median_ms >= kSlowMinimumGapMs;
}

std::vector<practice::CharacterRecord> WithDrillAnswers(
    std::vector<practice::CharacterRecord> records, const std::vector<IcrResponse>& answers) {
  if (answers.empty()) return records;
  std::vector<int> all;
  all.reserve(answers.size());
  for (const IcrResponse& a : answers) all.push_back(a.Ms);
  const int own_median = MedianMs(std::move(all));
  for (const IcrCharSummary& c : SummarizeResponses(answers)) {
    auto at = std::find_if(
        records.begin(), records.end(),
        [&c](const practice::CharacterRecord& r) { return r.Character == c.Character; });
    if (at == records.end()) {
      records.push_back({c.Character, 0, 0});
      at = records.end() - 1;
    }
    at->Sent += c.Count;
    at->Correct += c.Correct;
    at->Slow = IsSlowRecognition(c.Count, c.MedianMs, own_median);
  }
  return records;
}

}  // namespace kivo::drills
