#include "drills/response_trend.h"

#include <gtest/gtest.h>

namespace kivo::drills {
namespace {

TEST(ResponseTrend, MediansPerCharacterAndWeekSlowestLatestFirst) {
  const std::vector<DatedResponse> responses = {
      {"K", 3, 900}, {"K", 3, 700}, {"M", 2, 400}, {"K", 0, 500},
      {"K", 0, 300}, {"M", 0, 800}, {"R", 9, 999},  // older than the four weeks
      {"U", 1, 650},
  };
  constexpr int none = kNoAnswers;
  const std::vector<CharacterTrend> want = {
      {"M", {none, 400, none, 800}},
      {"U", {none, none, 650, none}},
      {"K", {800, none, none, 400}},
  };
  EXPECT_EQ(WeeklyMedians(responses, 4), want);
  // A week of keys pressed as the character ended has a median of 0 ms: a
  // week with answers, not an empty one.
  EXPECT_EQ(WeeklyMedians({{"E", 1, 0}}, 2), (std::vector<CharacterTrend>{{"E", {0, none}}}));
  EXPECT_TRUE(WeeklyMedians({}, 4).empty());
}

}  // namespace
}  // namespace kivo::drills
