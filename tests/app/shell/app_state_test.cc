#include "app/shell/app_state.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kivo::app {
namespace {

using std::chrono::seconds;

TEST(WordCounterTest, MatchedWordsCountTwice) {
  ResetAppState();
  CountWordPlayed("CQ", true);
  CountWordPlayed("CQ", true);
  CountWordPlayed("DE", false);
  SessionStats s = CopySessionStats();
  EXPECT_EQ(s.WordsPlayed, 3);
  EXPECT_EQ(s.IWRMatches, 2);
  EXPECT_EQ(s.IWRWordCounts, (std::map<std::string, int64_t>{{"CQ", 2}}));
  ResetSessionStats();
  s = CopySessionStats();
  EXPECT_EQ(s.WordsPlayed, 0);
  EXPECT_EQ(s.IWRMatches, 0);
  EXPECT_TRUE(s.IWRWordCounts.empty());
}

TEST(WordCounterTest, ConcurrentCountsAllArrive) {
  ResetAppState();
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([] {
      for (int i = 0; i < 1000; ++i) CountWordPlayed("W", i % 2 == 0);
    });
  }
  for (int i = 0; i < 100; ++i) (void)WordsPlayed();
  for (auto& w : workers) w.join();
  EXPECT_EQ(WordsPlayed(), 4000);
  EXPECT_EQ(CopySessionStats().IWRWordCounts.at("W"), 2000);
}

TEST(ActivePlayTimeTest, PausesAreNotCounted) {
  const Clock::time_point t0 = Clock::time_point{} + seconds(1000);
  const struct {
    seconds Now, PausedTotal;
    bool Paused;
    seconds PauseStart;
    seconds Played;
  } cases[] = {
      {seconds(60), seconds(0), false, seconds(0), seconds(60)},
      // 60 s with one finished pause of 10 s.
      {seconds(60), seconds(10), false, seconds(0), seconds(50)},
      // Stopped while paused for the last 15 s, after an earlier 5 s pause.
      {seconds(60), seconds(5), true, seconds(45), seconds(40)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ActivePlayTime(t0 + c.Now, t0, c.PausedTotal, c.Paused, t0 + c.PauseStart), c.Played);
  }
}

}  // namespace
}  // namespace kivo::app
