#include "drills/response_stats.h"

#include <gtest/gtest.h>

namespace kivo::drills {
namespace {

TEST(ResponseStats, MedianTakesTheMiddleOrTheMeanOfTheTwoMiddles) {
  struct Case {
    std::vector<int> Ms;
    int Want;
  };
  const Case cases[] = {
      {{}, 0},
      {{700}, 700},
      {{900, 300, 500}, 500},
      {{400, 100}, 250},
      {{1, 2}, 1},  // rounded down
      {{1500, 200, 300, 1500}, 900},
      {{2147483000, 2147483600}, 2147483300},  // no overflow
  };
  for (const Case& c : cases) EXPECT_EQ(MedianMs(c.Ms), c.Want) << ::testing::PrintToString(c.Ms);
}

TEST(ResponseStats, SummaryIsPerCharacterSlowestFirst) {
  const std::vector<IcrResponse> responses = {
      {"K", 400, true},   {"M", 900, true},  {"K", 600, false}, {"R", 500, true},
      {"M", 1500, false}, {"U", 500, false}, {"K", 500, true},  {"M", 700, true},
  };
  // K, U and R share a median of 500 ms: the lower accuracy first (U 0 %,
  // K 66 %, R 100 %).
  const std::vector<IcrCharSummary> want = {
      {"M", 3, 2, 66, 900},
      {"U", 1, 0, 0, 500},
      {"K", 3, 2, 66, 500},
      {"R", 1, 1, 100, 500},
  };
  EXPECT_EQ(SummarizeResponses(responses), want);
  EXPECT_TRUE(SummarizeResponses({}).empty());
}

TEST(ResponseStats, BarsAreProportionalAndNeverHideAValue) {
  struct Case {
    int Value, Largest, Width, Want;
  };
  const Case cases[] = {
      {1000, 1000, 20, 20}, {500, 1000, 20, 10},  {1, 1000, 20, 1}, {0, 1000, 20, 0},
      {999, 1000, 20, 20},  {1200, 1000, 20, 20}, {300, 0, 20, 0},  {300, 900, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BarCells(c.Value, c.Largest, c.Width), c.Want)
        << c.Value << "/" << c.Largest << " in " << c.Width;
}

}  // namespace
}  // namespace kivo::drills
