#include "drills/icr_draw.h"

#include <gtest/gtest.h>

#include <map>

namespace kivo::drills {
namespace {

TEST(IcrDraw, WeightGrowsWithSlownessAndMisses) {
  struct Case {
    std::vector<IcrAnswerMark> Recent;
    uint64_t Want;
  };
  const Case cases[] = {
      {{}, kIcrUnseenWeight},
      {{{0, true}}, 100},
      {{{750, true}}, 200},                   // half the limit: half the slow weight
      {{{1500, true}}, 300},                  // at the limit
      {{{2900, true}}, 300},                  // beyond it counts as the limit
      {{{300, false}}, 100 + 40 + 200},       // a wrong key
      {{{1500, false}, {1500, false}}, 700},  // two misses
      // Only the latest five answers count: the old misses are forgotten.
      {{{1500, false}, {1500, false}, {0, true}, {0, true}, {0, true}, {0, true}, {0, true}}, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(IcrWeight(c.Recent, 1500), c.Want);
}

TEST(IcrDraw, TheSameSeedAndAnswersGiveTheSameCharacters) {
  auto run = [](uint64_t seed) {
    IcrDrawer drawer({"K", "M", "R", "S", "U"}, 1500, seed);
    std::string out;
    for (int i = 0; i < 40; ++i) {
      out += drawer.Next();
      drawer.Record(400 + 37 * i % 900, i % 3 != 0);
    }
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(IcrDraw, AMissedCharacterComesBackAfterThreeOthers) {
  IcrDrawer drawer({"A", "B", "C", "D", "E", "F", "G", "H"}, 1500, 1);
  const std::string missed = drawer.Next();
  drawer.Record(1500, false);
  std::vector<std::string> between;
  for (int i = 0; i < kIcrComeBackAfter; ++i) {
    between.push_back(drawer.Next());
    drawer.Record(300, true);
  }
  EXPECT_EQ(drawer.Next(), missed) << "after " << ::testing::PrintToString(between);
}

TEST(IcrDraw, NeverTheSameCharacterTwiceInARowWhileTheSetHasAnother) {
  IcrDrawer drawer({"E", "T"}, 1500, 3);
  std::string last = drawer.Next();
  for (int i = 0; i < 200; ++i) {
    drawer.Record(i % 2 ? 200 : 1500, i % 5 != 0);
    const std::string next = drawer.Next();
    EXPECT_NE(next, last) << "draw " << i;
    last = next;
  }
  IcrDrawer alone({"E"}, 1500, 3);
  EXPECT_EQ(alone.Next(), "E");
  alone.Record(1500, false);
  EXPECT_EQ(alone.Next(), "E");
}

// A character answered fast and right every time still comes (its floor),
// and one that is always missed comes most often.
TEST(IcrDraw, SlowAndMissedCharactersComeMoreOftenButEveryOneComes) {
  IcrDrawer drawer({"K", "M", "R", "S", "U", "A"}, 1500, 11);
  std::map<std::string, int> drawn;
  for (int i = 0; i < 3000; ++i) {
    const std::string c = drawer.Next();
    ++drawn[c];
    if (c == "K") {
      drawer.Record(1500, false);
    } else if (c == "M") {
      drawer.Record(1400, true);
    } else {
      drawer.Record(150, true);
    }
  }
  for (const char* c : {"K", "M", "R", "S", "U", "A"}) EXPECT_GT(drawn[c], 150) << c;
  EXPECT_GT(drawn["K"], drawn["M"]);
  EXPECT_GT(drawn["M"], 1.5 * drawn["R"]);
}

}  // namespace
}  // namespace kivo::drills
