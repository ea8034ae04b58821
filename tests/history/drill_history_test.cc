// The speed drills' rows in the history: a drill session's responses and a
// sprint's run and calls are written with their session and read back by
// the progress page's and the command line's queries.
#include <gtest/gtest.h>

#include "history/history_store.h"
#include "tests/history/testing/temp_dir.h"

namespace kivo::history {
namespace {

SessionRecord Drill(const std::string& at, const std::string& kind, double wpm) {
  return {at, 60, kind, wpm, wpm, std::nullopt};
}

DrillRecord Sprint(int start, int total, int top) {
  DrillRecord drill;
  drill.Sprint = SprintRunRecord{start,
                                 1,
                                 42,
                                 "generator",
                                 total,
                                 top,
                                 {{"K1AB", "K1AB", start, true, false, 4 * start},
                                  {"DL2ABC", "DL2ABD", start + 1, false, true, 0}}};
  return drill;
}

class DrillHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store_.Open(dir_.path() + "/kivo_history.db").ok()); }
  testing::TempDir dir_;
  HistoryStore store_;
};

TEST_F(DrillHistoryTest, ResponsesAreReadBackWithTheirSessionsStart) {
  DrillRecord first;
  first.Responses = {{"K", 420, true}, {"M", 1500, false}};
  DrillRecord second;
  second.Responses = {{"K", 380, true}};
  ASSERT_TRUE(store_.RecordDrillSession(Drill("2026-12-01T10:00:00Z", "icr", 25), first).ok());
  ASSERT_TRUE(store_.RecordDrillSession(Drill("2026-12-20T10:00:00Z", "icr", 25), second).ok());
  ASSERT_TRUE(store_.RecordSession(Drill("2026-12-21T10:00:00Z", "play", 20)).ok());
  std::vector<ResponsePoint> points;
  ASSERT_TRUE(store_.ResponsesSince("2026-11-01T00:00:00Z", &points).ok());
  const std::vector<ResponsePoint> want = {{"K", "2026-12-01T10:00:00Z", 420},
                                           {"M", "2026-12-01T10:00:00Z", 1500},
                                           {"K", "2026-12-20T10:00:00Z", 380}};
  EXPECT_EQ(points, want);
  ASSERT_TRUE(store_.ResponsesSince("2026-12-10T00:00:00Z", &points).ok());
  EXPECT_EQ(points, (std::vector<ResponsePoint>{want[2]}));
  std::vector<HistoryStore::SessionRow> sessions;
  ASSERT_TRUE(store_.Sessions(&sessions).ok());
  ASSERT_EQ(sessions.size(), 3u);
  EXPECT_EQ(sessions[0].Record.Kind, "icr");
}

TEST_F(DrillHistoryTest, SprintBestsPerStartSpeed) {
  std::optional<int> best = 7;
  ASSERT_TRUE(store_.SprintBestScore(20, &best).ok());
  EXPECT_EQ(best, std::nullopt);
  ASSERT_TRUE(
      store_.RecordDrillSession(Drill("2026-12-01T10:00:00Z", "sprint", 20), Sprint(20, 900, 24))
          .ok());
  ASSERT_TRUE(
      store_.RecordDrillSession(Drill("2026-12-02T10:00:00Z", "sprint", 20), Sprint(20, 1200, 23))
          .ok());
  ASSERT_TRUE(
      store_.RecordDrillSession(Drill("2026-12-03T10:00:00Z", "sprint", 30), Sprint(30, 700, 31))
          .ok());
  ASSERT_TRUE(store_.SprintBestScore(20, &best).ok());
  EXPECT_EQ(best, 1200);
  std::vector<SprintBest> bests;
  ASSERT_TRUE(store_.SprintBests(&bests).ok());
  EXPECT_EQ(bests, (std::vector<SprintBest>{{20, 1200, 24, 2}, {30, 700, 31, 1}}));
}

}  // namespace
}  // namespace kivo::history
