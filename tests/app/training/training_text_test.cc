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

TEST(ProgressTextTest, PanelsAndNeverSent) {
  ProgressData data;
  data.Chars = {{"H", 10, 6}, {"S", 4, 4}};
  data.Sessions = {{"2026-12-24T10:00:00Z", 50, 20, 15}, {"2026-12-25T10:00:00Z", 100, 20, 20}};
  for (int d = 0; d < 28; ++d) {
    data.Days.push_back(
        {"2026-12-" + std::string(d < 9 ? "0" : "") + std::to_string(d + 1), d == 27 ? 10.0 : 0.0});
  }
  data.Totals.Today = {1, 10};
  data.Totals.AllTime = {2, 12.4};
  const std::string text = ProgressText(data, {"E", "H", "S", "T"});
  EXPECT_NE(text.find(" H     [#00FF00]████████████        [white]  60%  6 of 10"),
            std::string::npos)
      << text;
  EXPECT_LT(text.find(" H "), text.find(" S "));
  EXPECT_NE(text.find("Not sent in the last 30 days: E T"), std::string::npos);
  EXPECT_NE(text.find("Score  [#00FF00]▅█"), std::string::npos);
  EXPECT_NE(text.find("Speed  [#00FF00]▆█"), std::string::npos);
  EXPECT_NE(text.find("▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁▁█"), std::string::npos);
  EXPECT_NE(text.find("Today:     1 session, 10 min"), std::string::npos);
  EXPECT_NE(text.find("All time:  2 sessions, 12 min"), std::string::npos);
  EXPECT_NE(text.find("Last 2 copy sessions"), std::string::npos);
}

// One of a thing is named in the singular.
TEST(TrainingTextTest, SingularForms) {
  const training::CopyScore one_error = training::ScoreCopy("PARIS", "PARSS", Aliases());
  EXPECT_EQ(CharactersLine(one_error), "Characters: 80% (1 error in 5)");
  ProgressData data;
  data.Sessions = {{"2026-12-24T10:00:00Z", 50, 20, 15}};
  const std::string text = ProgressText(data, {"E"});
  EXPECT_NE(text.find("Last 1 copy session[white]"), std::string::npos) << text;
}

}  // namespace
}  // namespace kivo::app
