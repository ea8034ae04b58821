#include "history/history_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "tests/history/testing/temp_dir.h"

namespace kivo::history {
namespace {

class HistoryReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    ASSERT_TRUE(store_.Open(dir_.path() + "/h.db").ok());
  }
  testing::TempDir dir_;
  HistoryStore store_;
};

TEST_F(HistoryReportTest, EmptyHistory) {
  std::ostringstream out;
  ASSERT_TRUE(PrintSummary(store_, "2026-12-25T12:00:00Z", out).ok());
  EXPECT_EQ(out.str(),
            "Today:     0 sessions, 0 min\n"
            "This week: 0 sessions, 0 min\n"
            "All time:  0 sessions, 0 min\n");
  std::ostringstream csv;
  ASSERT_TRUE(PrintSessionsCsv(store_, csv).ok());
  EXPECT_EQ(csv.str(),
            "id,started_at,seconds,kind,character_wpm,effective_wpm,chars_sent,char_errors,"
            "words_sent,words_correct\r\n");
}

TEST_F(HistoryReportTest, SummaryAndCsv) {
  ASSERT_TRUE(
      store_.RecordSession({"2026-12-20T10:00:00Z", 125, "play", 20, 15, std::nullopt}).ok());
  ASSERT_TRUE(store_
                  .RecordSession({"2026-12-25T09:00:00Z", 60.5, "copy", 25, 18.5,
                                  CopyResult{20, 3, 4, 3, {}, {}}})
                  .ok());
  ASSERT_TRUE(
      store_.RecordSession({"2026-12-25T10:00:00Z", 1, "a,\"b\"", 20, 20, std::nullopt}).ok());
  std::ostringstream out;
  ASSERT_TRUE(PrintSummary(store_, "2026-12-25T12:00:00Z", out, 2).ok());
  EXPECT_EQ(out.str(),
            "Today:     2 sessions, 1 min\n"
            "This week: 2 sessions, 1 min\n"
            "All time:  3 sessions, 3 min\n"
            "\n"
            "Last sessions:\n"
            "  2026-12-25T09:00:00Z copy           25.0/18.5  wpm    1:00"
            "  characters 85%  words 75%\n"
            "  2026-12-25T10:00:00Z a,\"b\"          20.0/20.0  wpm    0:01\n");
  std::ostringstream csv;
  ASSERT_TRUE(PrintSessionsCsv(store_, csv).ok());
  EXPECT_EQ(csv.str(),
            "id,started_at,seconds,kind,character_wpm,effective_wpm,chars_sent,char_errors,"
            "words_sent,words_correct\r\n"
            "1,2026-12-20T10:00:00Z,125,play,20,15,,,,\r\n"
            "2,2026-12-25T09:00:00Z,60.5,copy,25,18.5,20,3,4,3\r\n"
            "3,2026-12-25T10:00:00Z,1,\"a,\"\"b\"\"\",20,20,,,,\r\n");
}

}  // namespace
}  // namespace kivo::history
