#include "drills/sprint_rules.h"

#include <gtest/gtest.h>

namespace kivo::drills {
namespace {

TEST(SprintRules, SpeedFollowsTheAnswersWithinTheBounds) {
  struct Case {
    int Wpm;
    bool Right;
    int Step, Want;
  };
  const Case cases[] = {
      {20, true, 1, 21},  {20, false, 1, 19}, {20, true, 3, 23},   {20, false, 2, 18},
      {10, false, 1, 10}, {11, false, 5, 10}, {250, true, 1, 250}, {249, true, 4, 250},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextSprintSpeed(c.Wpm, c.Right, c.Step), c.Want)
        << c.Wpm << (c.Right ? " right" : " wrong") << " step " << c.Step;
}

TEST(SprintRules, PointsGrowWithLengthAndSpeedAndAReplayCostsHalf) {
  struct Case {
    const char* Call;
    int Wpm;
    bool Right, Replayed;
    int Want;
  };
  const Case cases[] = {
      {"K1AB", 20, true, false, 80},      {"DL2ABC", 20, true, false, 120},
      {"DL2ABC", 30, true, false, 180},   {"DL2ABC", 30, true, true, 90},
      {"W1A", 25, true, true, 37},  // 75 / 2, rounded down
      {"DL2ABC", 30, false, false, 0},    {"DL2ABC", 30, false, true, 0},
      {"DL/G4ABC", 20, true, false, 160},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SprintPoints(c.Call, c.Wpm, c.Right, c.Replayed), c.Want) << c.Call << " " << c.Wpm;
}

TEST(SprintRules, AnswersCompareWithoutCaseOrSurroundingBlanks) {
  EXPECT_TRUE(SprintAnswerRight("dl2abc", "DL2ABC"));
  EXPECT_TRUE(SprintAnswerRight("  DL2ABC ", "DL2ABC"));
  EXPECT_FALSE(SprintAnswerRight("DL2AB", "DL2ABC"));
  EXPECT_FALSE(SprintAnswerRight("DL2 ABC", "DL2ABC"));
  EXPECT_FALSE(SprintAnswerRight("", "DL2ABC"));
}

TEST(SprintRules, TallyKeepsTotalTopSpeedAndMisses) {
  SprintTally tally(20, 1);
  EXPECT_EQ(tally.top_wpm(), 0);
  tally.Answer("K1AB", "k1ab", false);      // 20 wpm: 80
  tally.Answer("DL2ABC", "DL2ABD", false);  // 21 wpm: wrong
  tally.Answer("G4XYZ", "G4XYZ", true);     // 20 wpm replayed: 50
  tally.Answer("W1A", "W1A", false);        // 21 wpm: 63
  EXPECT_EQ(tally.total(), 80 + 50 + 63);
  EXPECT_EQ(tally.wpm(), 22);
  EXPECT_EQ(tally.top_wpm(), 21);
  const std::vector<SprintAnswer> missed = {{"DL2ABC", "DL2ABD", 21, false, false, 0}};
  EXPECT_EQ(tally.Missed(), missed);
  EXPECT_EQ(SprintTally(3, 1).start_wpm(), kSprintMinWpm);
}

}  // namespace
}  // namespace kivo::drills
