// The recognition drill's answers read back for the weak set (the copy
// records' 30-day window) and for the CSV (every answer with its session).
#include <gtest/gtest.h>

#include "history/history_store.h"
#include "tests/history/testing/temp_dir.h"

namespace kivo::history {
namespace {

SessionRecord Session(const std::string& at, const std::string& kind) {
  return {at, 60, kind, 25, 25, std::nullopt};
}

class ResponseHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store_.Open(dir_.path() + "/kivo_history.db").ok()); }
  void Drill(const std::string& at, std::vector<ResponseRow> answers, int64_t* id = nullptr) {
    DrillRecord drill;
    drill.Responses = std::move(answers);
    ASSERT_TRUE(store_.RecordDrillSession(Session(at, "icr"), drill, id).ok());
  }
  testing::TempDir dir_;
  HistoryStore store_;
};

TEST_F(ResponseHistoryTest, TheWeakWindowIsTheCopyRecordsThirtyDays) {
  const std::string now = "2027-01-31T12:00:00Z";
  Drill("2027-01-01T11:59:59Z", {{"Q", 900, true}});                      // a second too old
  Drill("2027-01-01T12:00:00Z", {{"K", 420, true}, {"M", 1500, false}});  // exactly 30 days
  Drill("2027-01-30T08:00:00Z", {{"K", 380, true}});
  ASSERT_TRUE(store_.RecordSession(Session("2027-01-30T09:00:00Z", "play")).ok());
  std::vector<ResponseRow> answers = {{"stale", 1, true}};
  ASSERT_TRUE(store_.ResponseAnswersLast30Days(now, &answers).ok());
  const std::vector<ResponseRow> want = {{"K", 420, true}, {"M", 1500, false}, {"K", 380, true}};
  EXPECT_EQ(answers, want);
}

TEST_F(ResponseHistoryTest, EveryAnswerComesWithItsSessionInTheSessionsOrder) {
  int64_t late = 0, early = 0;
  // Written out of time order: the CSV follows started_at, as the sessions' CSV.
  Drill("2027-01-20T10:00:00Z", {{",", 700, true}}, &late);
  Drill("2027-01-10T10:00:00Z", {{"K", 420, true}, {"M", 1500, false}}, &early);
  std::vector<SessionResponse> rows;
  ASSERT_TRUE(store_
                  .ForEachResponse([&rows](const SessionResponse& r) {
                    rows.push_back(r);
                    return true;
                  })
                  .ok());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].SessionId, early);
  EXPECT_EQ(rows[0].StartedAt, "2027-01-10T10:00:00Z");
  EXPECT_EQ(rows[0].Answer, (ResponseRow{"K", 420, true}));
  EXPECT_EQ(rows[1].Answer, (ResponseRow{"M", 1500, false}));
  EXPECT_EQ(rows[2].SessionId, late);
  EXPECT_EQ(rows[2].Answer, (ResponseRow{",", 700, true}));
  // Stopping early is not a failure.
  int seen = 0;
  EXPECT_TRUE(store_.ForEachResponse([&seen](const SessionResponse&) { return ++seen < 1; }).ok());
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace kivo::history
