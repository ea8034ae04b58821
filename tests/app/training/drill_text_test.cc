// The texts of the speed drills' pages, compared verbatim.
#include <gtest/gtest.h>

#include "app/training/drill_progress_text.h"
#include "app/training/icr_text.h"
#include "app/training/sprint_text.h"

namespace kivo::app {
namespace {

TEST(DrillText, IcrLiveLineShowsTheLastTimeAndTheRunningMedian) {
  EXPECT_EQ(IcrLiveLine({}, "2:00 left"), "Last: -   Answered: 0   2:00 left");
  const std::vector<drills::IcrResponse> answers = {
      {"K", 400, true}, {"M", 900, true}, {"K", 1500, false}};
  EXPECT_EQ(IcrLiveLine(answers, "1:12 left"),
            "Last: 1500 ms (missed)   Median: 900 ms   Answered: 3   1:12 left");
  EXPECT_EQ(IcrLiveLine({answers[0]}, ""), "Last: 400 ms   Median: 400 ms   Answered: 1");
}

// On a narrow screen the line gives up "Answered" and then blanks, never
// the time or characters left.
TEST(DrillText, IcrLiveLineKeepsWhatIsLeftOnANarrowScreen) {
  const std::vector<drills::IcrResponse> answers = {{"K", 1500, false}, {"M", 1500, false}};
  struct Case {
    int Width;
    std::string Left;
    std::string Want;
  };
  const Case cases[] = {
      {99, "10:00 left", "Last: 1500 ms (missed)   Median: 1500 ms   Answered: 2   10:00 left"},
      {66, "10:00 left", "Last: 1500 ms (missed)   Median: 1500 ms   10:00 left"},
      {59, "997 to go", "Last: 1500 ms (missed)   Median: 1500 ms   997 to go"},
      {50, "997 to go", "Last: 1500 ms (missed)  Median: 1500 ms  997 to go"},
      {30, "2 to go", "Last: 1500 ms (missed) Median: 1500 ms 2 to go"},
  };
  for (const Case& c : cases) EXPECT_EQ(IcrLiveLine(answers, c.Left, c.Width), c.Want) << c.Width;
  EXPECT_EQ(IcrLiveLine({}, "6 to go", 20), "Last: -   6 to go");
}

TEST(DrillText, IcrResultListsEachCharacterSlowestFirstWithABar) {
  const std::vector<drills::IcrResponse> answers = {
      {"K", 400, true}, {"M", 800, true}, {"K", 600, false}, {"M", 800, false}};
  const std::string bar = "\u2588";
  std::string bars10, bars7;
  for (int i = 0; i < 10; ++i) bars10 += bar;
  for (int i = 0; i < 7; ++i) bars7 += bar;
  EXPECT_EQ(IcrResultText(answers, 38),
            "Answered: 4   Right: 50%   Median: 700 ms\n\n"
            "[::b]Char  Count  Right   Median[::-]\n"
            "M         2    50%    800 ms  [#00BFFF]" +
                bars10 +
                "[-]\n"
                "K         2    50%    500 ms  [#00BFFF]" +
                bars7 + "[-]\n");
  EXPECT_EQ(IcrResultText({}, 38), "No character was answered.");
  // A character of two bytes keeps the columns in line.
  EXPECT_EQ(IcrResultText({{"\u00c4", 500, true}}, 38),
            "Answered: 1   Right: 100%   Median: 500 ms\n\n"
            "[::b]Char  Count  Right   Median[::-]\n"
            "\u00c4         1   100%    500 ms  [#00BFFF]" +
                bars10 + "[-]\n");
}

TEST(DrillText, SprintTextsShowScoreMissesAndTheEarlierBest) {
  drills::SprintTally tally(20, 1);
  EXPECT_EQ(SprintLiveText(tally, 0, 50, ""), "Call 1 of 50   Speed 20 wpm   Score 0");
  const drills::SprintAnswer right = tally.Answer("K1AB", "K1AB", false);
  EXPECT_EQ(SprintAnswerNote(right), "[#00FF00]Right: +80[-]");
  const drills::SprintAnswer wrong = tally.Answer("DL2ABC", "DL2ABD", false);
  EXPECT_EQ(SprintAnswerNote(wrong), "[red]DL2ABC[-]  you typed DL2ABD");
  const drills::SprintAnswer empty = tally.Answer("G4X", "", true);
  EXPECT_EQ(SprintAnswerNote(empty), "[red]G4X[-]  you typed nothing");
  EXPECT_EQ(SprintLiveText(tally, 3, 50, "note"), "Call 4 of 50   Speed 19 wpm   Score 80\n\nnote");
  EXPECT_EQ(SprintResultText(tally, 42, 300),
            "Score: 80\nTop speed: 20 wpm\nBest earlier at 20 wpm: 300\nCalls: 3   Seed: 42\n\n"
            "[::b]Missed: 2[::-]\n"
            "DL2ABC       DL2ABD          21 wpm\n"
            "G4X          -               20 wpm\n");
  EXPECT_NE(SprintResultText(tally, 42, std::nullopt).find("Best earlier at 20 wpm: none yet"),
            std::string::npos);
}

// However long or wide the call and the typed text, each missed call keeps
// a line of its own with its speed, in the same columns as far as it can.
TEST(DrillText, SprintMissedRowsKeepTheirLinesWhateverWasTyped) {
  struct Case {
    const char* Call;
    std::string Typed;
    std::string Want;
  };
  const std::string long_typed(100, 'X');
  const Case cases[] = {
      {"K1AB", "K1AC", "K1AB         K1AC            20 wpm\n"},
      {"K1AB", "", "K1AB         -               20 wpm\n"},
      // Wider characters are padded by the columns they take, not bytes.
      {"K1AB", "\u00c4\u00d6", "K1AB         \u00c4\u00d6              20 wpm\n"},
      {"VP2E/DL1ABC/QRPP", "VP2E", "VP2E/DL1ABC/QRPP VP2E            20 wpm\n"},
      {"K1AB", long_typed, "K1AB         " + std::string(39, 'X') + "\u2026  20 wpm\n"},
      {"VP2E/DL1ABC/QRPP", long_typed,
       "VP2E/DL1ABC/QRPP " + std::string(39, 'X') + "\u2026  20 wpm\n"},
  };
  for (const Case& c : cases) {
    drills::SprintTally tally(20, 1);
    tally.Answer(c.Call, c.Typed, false);
    tally.Answer("W1A", "W1B", false);
    const std::string text = SprintResultText(tally, 1, std::nullopt);
    const std::string rows = text.substr(text.find("[::-]\n") + 6);
    EXPECT_EQ(rows, c.Want + "W1A          W1B             19 wpm\n") << c.Typed;
  }
}

TEST(DrillText, ProgressSectionsShowSparklinesAndSprintBests) {
  EXPECT_EQ(ResponseTrendSection({}), "");
  EXPECT_EQ(SprintBestsSection({}), "");
  constexpr int none = drills::kNoAnswers;
  const std::vector<drills::CharacterTrend> trends = {{"M", {none, 900, 500}},
                                                      {"K", {300, none, 300}}};
  EXPECT_EQ(ResponseTrendSection(trends),
            "[::b]Response times[::-] (median per week, last 8 weeks)\n"
            " M   \u2588\u2583  500 ms\n"
            " K  \u2581 \u2581  300 ms\n");
  // A 0 ms week is drawn (the lowest bar), not left blank.
  EXPECT_EQ(ResponseTrendSection({{"E", {0, none, 600}}}),
            "[::b]Response times[::-] (median per week, last 8 weeks)\n"
            " E  \u2581 \u2588  600 ms\n");
  EXPECT_EQ(SprintBestsSection({{20, 1234, 27, 3}, {25, 900, 26, 1}}),
            "[::b]Callsign sprint bests[::-]\n"
            " from  20 wpm:   1234 points, top  27 wpm, 3 runs\n"
            " from  25 wpm:    900 points, top  26 wpm, 1 run\n");
}

}  // namespace
}  // namespace kivo::app
