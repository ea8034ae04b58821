#include "app/screens/stats_text.h"

#include <gtest/gtest.h>

namespace kivo::app {
namespace {

using std::chrono::milliseconds;

TEST(StatsTextTest, TimeFormats) {
  EXPECT_EQ(FormatLifetime(3599), "59m 59s");
  EXPECT_EQ(FormatLifetime(3600), "1h 0m 0s");
  EXPECT_EQ(FormatLifetime(0), "0m 0s");
  EXPECT_EQ(FormatLifetime(90061), "25h 1m 1s");
  EXPECT_EQ(FormatActive(milliseconds(125900)), "2m 5s");
  EXPECT_EQ(FormatActive(milliseconds(999)), "0m 0s");
  EXPECT_EQ(FormatActive(milliseconds(3600000)), "60m 0s");
}

TEST(StatsTextTest, WholeTextWithTheSortedWordTable) {
  StatsFigures f;
  f.LifetimeSeconds = 3725;
  f.WordsPlayed = 42;
  f.IWRMatches = 6;
  f.ActivePlayTime = milliseconds(125900);
  f.WordCounts = {{"THE", 3}, {"AND", 1}, {"QRZ?", 2}, {"ÄÖÜ", 4}, {"ABCDEFGHIJKLM", 5}};
  EXPECT_EQ(BuildStatsText(f),
            "[yellow::b] Lifetime Practice Time: 1h 2m 5s[::-]\n"
            "------------------------------------\n"
            "\n"
            "[white::b] Current Session[::-]\n"
            " Total Words Played: 42\n"
            " Total IWR Matches: 6\n"
            " Active Play Time: 2m 5s\n"
            "\n"
            "[#00BFFF::b] IWR WORD    COUNT[::-]\n"
            "--------------------\n"
            " ABCDEFGHIJKLM  5\n"
            " AND          1\n"
            " QRZ?         2\n"
            " THE          3\n"
            " ÄÖÜ          4\n");
}

TEST(StatsTextTest, NoWordLineWithoutListWords) {
  StatsFigures f;
  f.WordsPlayed = 1;
  std::string text = BuildStatsText(f);
  EXPECT_EQ(text.substr(text.size() - 21), "--------------------\n");
  EXPECT_NE(text.find(" Lifetime Practice Time: 0m 0s"), std::string::npos);
}

}  // namespace
}  // namespace kivo::app
