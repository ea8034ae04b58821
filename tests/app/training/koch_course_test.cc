#include "app/training/koch_course.h"

#include <gtest/gtest.h>

#include "morse/code_table.h"

namespace kivo::app {
namespace {

training::CopyScore Score(const char* sent, const char* copied) {
  return training::ScoreCopy(
      sent, copied,
      training::BuildSoundKeys(morse::BuildCodeTables(false, false, true, false, "", "")));
}

TEST(KochCourseTest, ALessonNamesItsCharactersAndTheNewOne) {
  EXPECT_EQ(KochCharactersLine(1), "Characters: K M (new: M)");
  EXPECT_EQ(KochCharactersLine(5), "Characters: K M U R E S (new: S)");
}

TEST(KochCourseTest, TheIntroductionSoundsTheNewCharacterThenThePair) {
  EXPECT_EQ(KochIntroductionText(5), "S S S S ES ES ES");
  EXPECT_EQ(KochIntroductionText(1), "M M M M KM KM KM");
  EXPECT_EQ(KochIntroductionHeading(5), "[#00FF00]New character: S, then E and S side by side[-]");
}

TEST(KochCourseTest, ASessionCountsWhenItRanItsLengthOrAMinute) {
  const struct {
    bool StoppedEarly;
    double Seconds;
    bool Counts;
  } cases[] = {
      {false, 25, true},  // ran its whole (short) text
      {true, 9, false},  {true, 59.9, false}, {true, 60, true}, {true, 300, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KochSessionCounts(c.StoppedEarly, c.Seconds), c.Counts) << c.Seconds;
  }
}

TEST(KochCourseTest, TheNextStepInOneLine) {
  const struct {
    int Lesson;
    const char* Sent;
    const char* Copied;
    const char* Line;
  } cases[] = {
      {5, "KMURES KMURES", "KMURES KMURES", "Lesson 5 passed: press n for lesson 6 (adds N)"},
      {5, "UUUUU UUUUU KM", "EEEEE UUUUU KM",
       "58% \u2014 90% moves you on; weakest here: U (5 missed)"},
      {5, "KMURES", "KMURES XX", "66% \u2014 90% moves you on"},  // only extras: no weakest
      {40, "KMX", "KMX", "Lesson 40 passed: the course is complete"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KochNextStepLine(c.Lesson, Score(c.Sent, c.Copied)), c.Line) << c.Copied;
  }
}

}  // namespace
}  // namespace kivo::app
