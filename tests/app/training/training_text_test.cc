// The pure texts of the training pages: the result page and the progress
// page's bars and sparklines.
#include <gtest/gtest.h>

#include "app/training/progress_text.h"
#include "app/training/result_text.h"
#include "morse/code_table.h"

namespace kivo::app {
namespace {

training::SoundKeys Aliases() {
  return training::BuildSoundKeys(morse::BuildCodeTables(false, false, true, false, "", ""));
}

TEST(HorizontalBarTest, EighthsOfACell) {
  struct Case {
    double Fraction;
    int Width;
    std::string Bar;
  } cases[] = {
      {0, 4, "    "},        {1, 4, "████"},   {0.5, 4, "██  "},
      {1.0 / 32, 4, "▏   "}, {0.6, 4, "██▍ "},  // 19.2 eighths: two cells and three eighths
      {7.0 / 8, 1, "▉"},     {1.5, 2, "██"},    // clamped
      {-1, 2, "  "},
  };
  for (const Case& c : cases) EXPECT_EQ(HorizontalBar(c.Fraction, c.Width), c.Bar) << c.Fraction;
}

TEST(SparklineTest, ScaledToTheTop) {
  EXPECT_EQ(Sparkline({}, 100), "");
  EXPECT_EQ(Sparkline({0, 50, 100}, 100), "▁▅█");
  EXPECT_EQ(Sparkline({10, 20, 40}, 40), "▃▅█");
  EXPECT_EQ(Sparkline({5, 5}, 0), "▁▁");
}

TEST(ResultTextTest, ScoresMarksLegendAndConfusions) {
  const training::CopyScore score = training::ScoreCopy("HI THERE", "SI XTHRE", Aliases());
  EXPECT_EQ(CharactersLine(score), "Characters: 57% (3 errors in 7)");
  EXPECT_EQ(WordsLine(score), "Words: 0% (0 of 2)");
  const std::string text = ResultText(score, 78);
  EXPECT_NE(text.find(std::string(kWrongColor) + "H" + kCorrectColor + "I"), std::string::npos)
      << text;
  // The copied S under the wrong H; the extra X shown where it was typed.
  EXPECT_NE(text.find("\n[red] S "), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(kExtraColor) + "X"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(kMissedColor) + "E"), std::string::npos) << text;
  EXPECT_NE(text.find("correct"), std::string::npos);
  EXPECT_NE(text.find("copied, never sent"), std::string::npos);
  EXPECT_NE(text.find("Most missed or confused: "), std::string::npos);
}

// Every kind of error carries an attribute besides its colour, so it shows
// without colour and to an eye that mixes red and green up.
TEST(ResultTextTest, ErrorsAreMarkedBeyondColour) {
  for (const char* mark : {kWrongColor, kMissedColor, kExtraColor}) {
    const std::string tag(mark);
    const std::string attrs = tag.substr(tag.rfind(':') + 1);
    EXPECT_TRUE(attrs.find('u') != std::string::npos || attrs.find('r') != std::string::npos)
        << tag;
  }
  const std::string correct(kCorrectColor);
  EXPECT_EQ(correct.substr(correct.rfind(':') + 1), "-]");
}

TEST(ResultTextTest, WrapsByWords) {
  const training::CopyScore score =
      training::ScoreCopy("AAAA BBBB CCCC", "AAAA BBBB CCCC", Aliases());
  const std::string text = ResultText(score, 12);
  // " AAAA BBBB" fits in 12 columns, CCCC goes to the next pair of lines.
  const std::string b = std::string(kCorrectColor) + "B";
  EXPECT_NE(text.find(b + b + b + b + kPlainMark + "\n"), std::string::npos) << text;
}

// One of a thing is named in the singular.
TEST(TrainingTextTest, SingularForms) {
  const training::CopyScore one_error = training::ScoreCopy("PARIS", "PARSS", Aliases());
  EXPECT_EQ(CharactersLine(one_error), "Characters: 80% (1 error in 5)");
}

TEST(ProgressTextTest, Panels) {
  const std::vector<history::CharAccuracy> chars = {{"H", 10, 6}, {"S", 4, 4}};
  const std::string table = CharacterTableText(chars, {"E", "H", "S", "T"});
  EXPECT_NE(table.find(" H     [#00FF00]████████████        [white]  60%  6 of 10"),
            std::string::npos)
      << table;
  EXPECT_LT(table.find(" H "), table.find(" S "));
  EXPECT_NE(table.find("Not sent in the last 30 days: E T"), std::string::npos);
  EXPECT_NE(WorstCharactersText(chars, 1).find(" H "), std::string::npos);
  EXPECT_EQ(WorstCharactersText(chars, 1).find(" S "), std::string::npos);

  const std::string sessions = CopySessionsText(
      {{"2026-12-24T10:00:00Z", 50, 20, 15}, {"2026-12-25T10:00:00Z", 100, 20, 20}});
  EXPECT_NE(sessions.find("Last 2 copy sessions"), std::string::npos);
  EXPECT_NE(sessions.find("Score  [#00FF00]▅█"), std::string::npos);
  EXPECT_NE(sessions.find("Speed  [#00FF00]▆█"), std::string::npos);
  EXPECT_NE(
      CopySessionsText({{"2026-12-25T10:00:00Z", 0, 20, 20}}).find("Last 1 copy session[white]"),
      std::string::npos);
  // None yet: no "Last 0".
  EXPECT_EQ(CopySessionsText({}), " [yellow]Copy sessions[white]\n None yet.\n\n");

  history::PracticeTotals totals;
  totals.Today = {1, 10};
  totals.AllTime = {2, 12.4};
  const std::string t = TotalsText(totals);
  EXPECT_NE(t.find("Today:     1 session, 10 min"), std::string::npos);
  EXPECT_NE(t.find("All time:  2 sessions, 12 min"), std::string::npos);
  // A short first session reads as the chart's scale does, not "0 min".
  totals.Today = {1, 0.5};
  EXPECT_NE(TotalsText(totals).find("Today:     1 session, 0.5 min"), std::string::npos)
      << TotalsText(totals);
}

// Days without practice are blank, not the lowest bar, and the scale never
// reads "most 0 min" beside a full bar.
TEST(ProgressTextTest, MinutesPerDay) {
  struct Case {
    double Last, Other;  // minutes of the last day, of day 3
    std::string Chart, Scale;
  } cases[] = {
      {10, 0, "[#00FF00]                           █[white]", "most 10 min"},
      {10, 5, "[#00FF00]   ▅                       █[white]", "most 10 min"},
      {0.4, 0, "[#00FF00]                           █[white]", "most 0.4 min"},
      {0, 0, "", "No practice in these days."},
  };
  for (const Case& c : cases) {
    std::vector<history::DayMinutes> days;
    for (int d = 0; d < 28; ++d) {
      days.push_back(
          {"2026-12-" + std::string(d < 9 ? "0" : "") + std::to_string(d + 1), d == 27  ? c.Last
                                                                               : d == 3 ? c.Other
                                                                                        : 0.0});
    }
    const std::string text = MinutesPerDayText(days);
    EXPECT_NE(text.find(c.Chart), std::string::npos) << text;
    EXPECT_NE(text.find(c.Scale), std::string::npos) << text;
    EXPECT_EQ(text.find("most 0 min"), std::string::npos) << text;
  }
}

TEST(ProgressTextTest, WorstCharactersFitTheScreen) {
  EXPECT_EQ(WorstCharacterCount(22), 8);  // 80x24
  EXPECT_GT(WorstCharacterCount(38), 8);  // 132x40
  EXPECT_EQ(WorstCharacterCount(18), 4);  // 60x20: the first screen fits
  EXPECT_EQ(WorstCharacterCount(5), 3);
}

TEST(ProgressTextTest, CharacterWeeks) {
  const std::string text =
      CharacterWeeksText("H", {{"2026-12-07", 10, 5}, {"2026-12-14", 0, 0}, {"2026-12-21", 4, 0}});
  EXPECT_NE(text.find("H per week, last 3 weeks"), std::string::npos) << text;
  EXPECT_NE(text.find("[#00FF00]▅ ▁[white]"), std::string::npos) << text;
  EXPECT_NE(text.find("this week 0%"), std::string::npos) << text;
}

}  // namespace
}  // namespace kivo::app
