#include "drills/drill_forms.h"

#include <gtest/gtest.h>

namespace kivo::drills {
namespace {

using Errors = std::vector<std::string>;

TEST(DrillForms, IcrFieldsBecomeOptionsOrSayWhatIsWrong) {
  struct Case {
    IcrFormFields Fields;
    std::optional<IcrOptions> Want;
    Errors WantErrors;
  };
  const Case cases[] = {
      {{"25", "1.5", "2", ""}, IcrOptions{IcrSet::kKochLesson, 25, 1500, 2, 0}, {}},
      {{" 30 ", "0.5", "10", "50"}, IcrOptions{IcrSet::kKochLesson, 30, 500, 10, 50}, {}},
      {{"10", "3", "1", "0"}, IcrOptions{IcrSet::kKochLesson, 10, 3000, 1, 0}, {}},
      {{"9", "0.4", "11", "1001"},
       std::nullopt,
       {"Speed must be a whole number from 10 to 250",
        "Time limit must be a number of seconds from 0.5 to 3",
        "Minutes must be a whole number from 1 to 10",
        "Characters must be a whole number from 0 to 1000"}},
      {{"20.5", "1,5", "", "x"},
       std::nullopt,
       {"Speed must be a whole number from 10 to 250",
        "Time limit must be a number of seconds from 0.5 to 3",
        "Minutes must be a whole number from 1 to 10",
        "Characters must be a whole number from 0 to 1000"}},
      {{"20", "nan", "2", ""},
       std::nullopt,
       {"Time limit must be a number of seconds from 0.5 to 3"}},
  };
  for (const Case& c : cases) {
    IcrOptions options;
    const IcrOptions before = options;
    Errors errors;
    const bool ok = ApplyIcrForm(c.Fields, &options, &errors);
    EXPECT_EQ(ok, c.Want.has_value()) << c.Fields.Wpm;
    EXPECT_EQ(options, c.Want.value_or(before)) << c.Fields.Wpm;
    EXPECT_EQ(errors, c.WantErrors) << c.Fields.Wpm;
  }
}

TEST(DrillForms, SprintFieldsBecomeOptionsOrSayWhatIsWrong) {
  struct Case {
    SprintFormFields Fields;
    std::optional<SprintOptions> Want;
    Errors WantErrors;
  };
  const Case cases[] = {
      {{"20", "1", "", ""}, SprintOptions{20, 1, "", std::nullopt}, {}},
      {{"35", "3", " calls.txt ", "42"}, SprintOptions{35, 3, "calls.txt", 42}, {}},
      {{"251", "0", "", "-1"},
       std::nullopt,
       {"Start speed must be a whole number from 10 to 250",
        "Step must be a whole number from 1 to 10",
        "Seed must be a whole number from 0 to 999999999, or empty"}},
  };
  for (const Case& c : cases) {
    SprintOptions options;
    const SprintOptions before = options;
    Errors errors;
    const bool ok = ApplySprintForm(c.Fields, &options, &errors);
    EXPECT_EQ(ok, c.Want.has_value()) << c.Fields.StartWpm;
    EXPECT_EQ(options, c.Want.value_or(before)) << c.Fields.StartWpm;
    EXPECT_EQ(errors, c.WantErrors) << c.Fields.StartWpm;
  }
}

}  // namespace
}  // namespace kivo::drills
