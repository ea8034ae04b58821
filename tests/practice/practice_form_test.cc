#include "practice/practice_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::practice {
namespace {

struct FormCase {
  const char* Name;
  TextKind Kind;
  PracticeFormFields Fields;
  std::vector<std::string> Errors;
};

TEST(PracticeForm, FieldsBecomeARequestOrEveryMessage) {
  const std::string lesson = "Lesson must be a whole number from 1 to 40";
  const std::string minutes = "Minutes must be a number from 0.5 to 60";
  const std::string groups = "Group length must be 5 or random";
  const std::string count = "Count must be a whole number from 1 to 500";
  const std::vector<FormCase> cases = {
      {"koch ok", TextKind::kKoch, {"12", "5", "", ""}, {}},
      {"koch edges", TextKind::kKoch, {" 40 ", "0.5", "random", "x"}, {}},
      {"koch lesson 0", TextKind::kKoch, {"0", "5", "5", ""}, {lesson}},
      {"koch lesson 41", TextKind::kKoch, {"41", "5", "5", ""}, {lesson}},
      {"koch lesson text", TextKind::kKoch, {"4a", "5", "5", ""}, {lesson}},
      {"koch lesson decimal", TextKind::kKoch, {"4.0", "5", "5", ""}, {lesson}},
      {"koch everything wrong", TextKind::kKoch, {"", "61", "3", ""}, {lesson, minutes, groups}},
      {"weak ok", TextKind::kWeak, {"", "2.5", "5", ""}, {}},
      {"weak minutes 0.4", TextKind::kWeak, {"", "0.4", "5", ""}, {minutes}},
      {"weak minutes nan", TextKind::kWeak, {"", "nan", "5", ""}, {minutes}},
      {"weak minutes empty", TextKind::kWeak, {"", "", "5", ""}, {minutes}},
      {"callsigns ok", TextKind::kCallsigns, {"", "", "", "500"}, {}},
      {"callsigns 0", TextKind::kCallsigns, {"", "", "", "0"}, {count}},
      {"words 501", TextKind::kWords, {"", "", "", "501"}, {count}},
      {"abbreviations minus", TextKind::kAbbreviations, {"", "", "", "-2"}, {count}},
      {"qso asks nothing", TextKind::kQso, {"x", "x", "x", "x"}, {}},
  };
  for (const FormCase& c : cases) {
    TextRequest request;
    request.Seed = 99;
    std::vector<std::string> errors;
    const bool ok = ApplyPracticeForm(c.Kind, c.Fields, &request, &errors);
    EXPECT_EQ(ok, c.Errors.empty()) << c.Name;
    EXPECT_EQ(errors, c.Errors) << c.Name;
    EXPECT_EQ(request.Seed, 99u) << c.Name;
    if (ok) {
      EXPECT_EQ(request.Kind, c.Kind) << c.Name;
    }
  }
}

TEST(PracticeForm, ValuesReachTheRequest) {
  TextRequest request;
  std::vector<std::string> errors;
  ASSERT_TRUE(ApplyPracticeForm(TextKind::kKoch, {"17", "2.5", "random", ""}, &request, &errors));
  EXPECT_EQ(request.Lesson, 17);
  EXPECT_EQ(request.Minutes, 2.5);
  EXPECT_EQ(request.Length, GroupLength::kRandom2To7);
  ASSERT_TRUE(ApplyPracticeForm(TextKind::kWords, {"", "", "", "42"}, &request, &errors));
  EXPECT_EQ(request.Count, 42);
  EXPECT_EQ(request.Kind, TextKind::kWords);
  // A refused form changes nothing.
  const TextRequest before = request;
  EXPECT_FALSE(ApplyPracticeForm(TextKind::kKoch, {"3", "99", "", ""}, &request, &errors));
  EXPECT_EQ(request.Lesson, before.Lesson);
  EXPECT_EQ(request.Kind, before.Kind);
}

TEST(PracticeForm, NinetyPercentOffersTheNextLesson) {
  struct Case {
    int Lesson;
    double Percent;
    int Next;
  };
  const Case cases[] = {
      {1, 90, 2},   {1, 89.99, 1}, {5, 100, 6},    {5, 0, 5},
      {39, 95, 40}, {40, 100, 40}, {12, 90.5, 13},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextKochLesson(c.Lesson, c.Percent), c.Next) << c.Lesson << " at " << c.Percent;
}

}  // namespace
}  // namespace kivo::practice
