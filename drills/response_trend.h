// Each character's median response time week by week, for the progress
// page's sparklines. Pure.
#pragma once

#include <string>
#include <vector>

namespace kivo::drills {

// One drill answer and how many whole weeks before now its session began.
struct DatedResponse {
  std::string Character;
  int WeeksAgo = 0;
  int Ms = 0;
};

inline constexpr int kNoAnswers = -1;

struct CharacterTrend {
  std::string Character;
  // Oldest week first, `weeks` of them, the last being the current week;
  // kNoAnswers for a week without an answer (0 ms is a real median: keys
  // pressed as the character ended).
  std::vector<int> WeeklyMedianMs;
  bool operator==(const CharacterTrend&) const = default;
};

// The trends of every character answered in the last `weeks` weeks
// (answers older than that are left out), slowest latest median first
// (ties in the order met).
std::vector<CharacterTrend> WeeklyMedians(const std::vector<DatedResponse>& responses, int weeks);

}  // namespace kivo::drills
