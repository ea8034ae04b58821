#include "drills/response_stats.h"

#include <algorithm>
#include <cstdint>

namespace kivo::drills {

int MedianMs(std::vector<int> ms) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  const size_t mid = ms.size() / 2;
  if (ms.size() % 2 == 1) return ms[mid];
  return static_cast<int>((int64_t{ms[mid - 1]} + ms[mid]) / 2);
}

std::vector<IcrCharSummary> SummarizeResponses(const std::vector<IcrResponse>& responses) {
  std::vector<std::string> order;
  std::vector<std::vector<int>> times;
  std::vector<int> correct;
  for (const IcrResponse& r : responses) {
    auto at = std::find(order.begin(), order.end(), r.Character);
    const size_t i = static_cast<size_t>(at - order.begin());
    if (at == order.end()) {
      order.push_back(r.Character);
      times.emplace_back();
      correct.push_back(0);
    }
    times[i].push_back(r.Ms);
    if (r.Correct) ++correct[i];
  }
  std::vector<IcrCharSummary> out;
  for (size_t i = 0; i < order.size(); ++i) {
    const int count = static_cast<int>(times[i].size());
    out.push_back({order[i], count, correct[i], 100 * correct[i] / count, MedianMs(times[i])});
  }
  std::stable_sort(out.begin(), out.end(), [](const IcrCharSummary& a, const IcrCharSummary& b) {
    if (a.MedianMs != b.MedianMs) return a.MedianMs > b.MedianMs;
    return int64_t{a.Correct} * b.Count < int64_t{b.Correct} * a.Count;
  });
  return out;
}

int BarCells(int value, int largest, int width) {
  if (value <= 0 || largest <= 0 || width <= 0) return 0;
  const int64_t cells = (int64_t{std::min(value, largest)} * width + largest - 1) / largest;
  return static_cast<int>(cells);
}

}  // namespace kivo::drills
