#include "history/history_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <streambuf>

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

// Fields are quoted exactly when they hold a comma, a quote or a line
// break, a lone quote included.
TEST_F(HistoryReportTest, CsvQuoting) {
  struct Case {
    std::string Kind, Field;
  } cases[] = {
      {"copy", "copy"},     {"\"", "\"\"\"\""},   {"a,b", "\"a,b\""},
      {"a\nb", "\"a\nb\""}, {"a\rb", "\"a\rb\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
  };
  for (const Case& c : cases) {
    HistoryStore store;
    std::filesystem::remove(dir_.path() + "/q.db");
    ASSERT_TRUE(store.Open(dir_.path() + "/q.db").ok());
    ASSERT_TRUE(
        store.RecordSession({"2026-12-25T10:00:00Z", 1, c.Kind, 20, 20, std::nullopt}).ok());
    std::ostringstream csv;
    ASSERT_TRUE(PrintSessionsCsv(store, csv).ok());
    EXPECT_NE(csv.str().find("\r\n1,2026-12-25T10:00:00Z,1," + c.Field + ",20,20,,,,\r\n"),
              std::string::npos)
        << c.Kind << "\n"
        << csv.str();
    ASSERT_TRUE(store.Close().ok());
  }
}

// More extra characters than sent ones read as 0 %, never below.
TEST_F(HistoryReportTest, SummaryPercentNeverBelowZero) {
  ASSERT_TRUE(store_
                  .RecordSession({"2026-12-25T09:00:00Z", 60, "copy", 25, 18.5,
                                  CopyResult{5, 8, 2, 0, {}, {}}})
                  .ok());
  std::ostringstream out;
  ASSERT_TRUE(PrintSummary(store_, "2026-12-25T12:00:00Z", out).ok());
  EXPECT_NE(out.str().find("characters 0%  words 0%"), std::string::npos) << out.str();
}

// An output that stops taking text ends the walk with an error.
TEST_F(HistoryReportTest, CsvStopsAtAFailedWrite) {
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(
        store_.RecordSession({"2026-12-25T10:00:00Z", 1, "play", 20, 20, std::nullopt}).ok());
  }
  // Takes 200 bytes, then refuses.
  struct Limited : std::streambuf {
    size_t Taken = 0;
    int_type overflow(int_type c) override {
      if (Taken == 200) return traits_type::eof();
      ++Taken;
      return c;
    }
  } limited;
  std::ostream out(&limited);
  const Status status = PrintSessionsCsv(store_, out);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(limited.Taken, 200u);
}

TEST_F(HistoryReportTest, SummaryEndsWithTheSprintBests) {
  SessionRecord run{"2026-12-25T09:00:00Z", 120, "sprint", 20, 20, std::nullopt};
  DrillRecord drill;
  drill.Sprint = SprintRunRecord{20, 1, 7, "generator", 1234, 27, {}};
  ASSERT_TRUE(store_.RecordDrillSession(run, drill).ok());
  drill.Sprint->Total = 900;
  ASSERT_TRUE(store_.RecordDrillSession(run, drill).ok());
  std::ostringstream out;
  ASSERT_TRUE(PrintSummary(store_, "2026-12-25T12:00:00Z", out).ok());
  const std::string text = out.str();
  const std::string tail =
      "\nCallsign sprint bests:\n"
      "  from  20 wpm:   1234 points, top  27 wpm, 2 runs\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

}  // namespace
}  // namespace kivo::history
