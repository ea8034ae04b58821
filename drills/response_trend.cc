#include "drills/response_trend.h"

#include <algorithm>

#include "drills/response_stats.h"

namespace kivo::drills {

std::vector<CharacterTrend> WeeklyMedians(const std::vector<DatedResponse>& responses, int weeks) {
  std::vector<std::string> order;
  std::vector<std::vector<std::vector<int>>> times;  // [character][week]
  for (const DatedResponse& r : responses) {
    if (r.WeeksAgo < 0 || r.WeeksAgo >= weeks) continue;
    auto at = std::find(order.begin(), order.end(), r.Character);
    const size_t i = static_cast<size_t>(at - order.begin());
    if (at == order.end()) {
      order.push_back(r.Character);
      times.emplace_back(static_cast<size_t>(weeks));
    }
    times[i][static_cast<size_t>(weeks - 1 - r.WeeksAgo)].push_back(r.Ms);
  }
  std::vector<CharacterTrend> out;
  for (size_t i = 0; i < order.size(); ++i) {
    CharacterTrend trend{order[i], {}};
    for (const std::vector<int>& week : times[i])
      trend.WeeklyMedianMs.push_back(week.empty() ? kNoAnswers : MedianMs(week));
    out.push_back(std::move(trend));
  }
  auto latest = [](const CharacterTrend& t) {
    for (auto it = t.WeeklyMedianMs.rbegin(); it != t.WeeklyMedianMs.rend(); ++it)
      if (*it != kNoAnswers) return *it;
    return kNoAnswers;
  };
  std::stable_sort(out.begin(), out.end(), [&](const CharacterTrend& a, const CharacterTrend& b) {
    return latest(a) > latest(b);
  });
  return out;
}

}  // namespace kivo::drills
