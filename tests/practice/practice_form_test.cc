#include "practice/practice_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::practice {
namespace {

struct FormCase {
  const char* name;
  TextKind kind;
  PracticeFormFields fields;
  std::vector<std::string> errors;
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
    request.seed = 99;
    std::vector<std::string> errors;
    const bool ok = ApplyPracticeForm(c.kind, c.fields, &request, &errors);
    EXPECT_EQ(ok, c.errors.empty()) << c.name;
    EXPECT_EQ(errors, c.errors) << c.name;
    EXPECT_EQ(request.seed, 99u) << c.name;
    if (ok) {
      EXPECT_EQ(request.kind, c.kind) << c.name;
    }
  }
}

TEST(PracticeForm, ValuesReachTheRequest) {
  TextRequest request;
  std::vector<std::string> errors;
  ASSERT_TRUE(ApplyPracticeForm(TextKind::kKoch, {"17", "2.5", "random", ""}, &request, &errors));
  EXPECT_EQ(request.lesson, 17);
  EXPECT_EQ(request.minutes, 2.5);
  EXPECT_EQ(request.length, GroupLength::kRandom2To7);
  ASSERT_TRUE(ApplyPracticeForm(TextKind::kWords, {"", "", "", "42"}, &request, &errors));
  EXPECT_EQ(request.count, 42);
  EXPECT_EQ(request.kind, TextKind::kWords);
  // A refused form changes nothing.
  const TextRequest before = request;
  EXPECT_FALSE(ApplyPracticeForm(TextKind::kKoch, {"3", "99", "", ""}, &request, &errors));
  EXPECT_EQ(request.lesson, before.lesson);
  EXPECT_EQ(request.kind, before.kind);
}

TEST(PracticeForm, NinetyPercentOffersTheNextLesson) {
  struct Case {
    int lesson;
    double percent;
    int next;
  };
  const Case cases[] = {
      {1, 90, 2},   {1, 89.99, 1}, {5, 100, 6},    {5, 0, 5},
      {39, 95, 40}, {40, 100, 40}, {12, 90.5, 13},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextKochLesson(c.lesson, c.percent), c.next) << c.lesson << " at " << c.percent;
}

}  // namespace
}  // namespace kivo::practice
