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
  const std::vector<CharacterTrend> want = {
      {"M", {0, 400, 0, 800}},
      {"U", {0, 0, 650, 0}},
      {"K", {800, 0, 0, 400}},
  };
  EXPECT_EQ(WeeklyMedians(responses, 4), want);
  EXPECT_TRUE(WeeklyMedians({}, 4).empty());
}

}  // namespace
}  // namespace kivo::drills
