// Response-time figures of the instant-recognition drill: the median of a
// list of times, and per character the count, the accuracy and the median
// time, slowest first, with the length of its bar. Pure.
#pragma once

#include <string>
#include <vector>

namespace kivo::drills {

// One answered character: its response time in milliseconds (an answer
// that never came counts as the time limit) and whether it was right.
struct IcrResponse {
  std::string Character;
  int Ms = 0;
  bool Correct = false;
};

// The median of `ms`: the middle value, or the mean of the two middle
// values rounded down; 0 for an empty list.
int MedianMs(std::vector<int> ms);

struct IcrCharSummary {
  std::string Character;
  int Count = 0;
  int Correct = 0;
  int AccuracyPercent = 0;  // 100 * Correct / Count, rounded down
  int MedianMs = 0;         // over every answer, right or not
  bool operator==(const IcrCharSummary&) const = default;
};

// One line per character, slowest median first; equal medians put the
// lower accuracy first, then the character met first in `responses`.
std::vector<IcrCharSummary> SummarizeResponses(const std::vector<IcrResponse>& responses);

// The cells of a bar for `value` when `largest` fills `width` cells:
// proportional, rounded up, so every positive value shows at least one.
// 0 when value or largest is not positive.
int BarCells(int value, int largest, int width);

}  // namespace kivo::drills
