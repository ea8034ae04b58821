#include "drills/drill_forms.h"

#include <cmath>
#include <string_view>

#include "drills/sprint_rules.h"
#include "practice/form_numbers.h"

namespace kivo::drills {

using practice::RealIn;
using practice::WholeIn;

bool ApplyIcrForm(const IcrFormFields& fields, IcrOptions* options,
                  std::vector<std::string>* errors) {
  IcrOptions next = *options;
  const size_t before = errors->size();
  int64_t whole = 0;
  double real = 0;
  if (WholeIn(fields.Wpm, kSprintMinWpm, kSprintMaxWpm, &whole)) {
    next.Wpm = static_cast<int>(whole);
  } else {
    errors->push_back("Speed must be a whole number from 10 to 250");
  }
  if (RealIn(fields.Limit, 0.5, 3, &real)) {
    next.LimitMs = static_cast<int>(std::lround(real * 1000));
  } else {
    errors->push_back("Time limit must be a number of seconds from 0.5 to 3");
  }
  if (WholeIn(fields.Minutes, 1, 10, &whole)) {
    next.Minutes = static_cast<int>(whole);
  } else {
    errors->push_back("Minutes must be a whole number from 1 to 10");
  }
  if (practice::TrimmedField(fields.Characters).empty()) {
    next.Characters = 0;
  } else if (WholeIn(fields.Characters, 0, 1000, &whole)) {
    next.Characters = static_cast<int>(whole);
  } else {
    errors->push_back("Characters must be a whole number from 0 to 1000");
  }
  if (errors->size() != before) return false;
  *options = next;
  return true;
}

bool ApplySprintForm(const SprintFormFields& fields, SprintOptions* options,
                     std::vector<std::string>* errors) {
  SprintOptions next = *options;
  const size_t before = errors->size();
  int64_t whole = 0;
  if (WholeIn(fields.StartWpm, kSprintMinWpm, kSprintMaxWpm, &whole)) {
    next.StartWpm = static_cast<int>(whole);
  } else {
    errors->push_back("Start speed must be a whole number from 10 to 250");
  }
  if (WholeIn(fields.StepWpm, 1, 10, &whole)) {
    next.StepWpm = static_cast<int>(whole);
  } else {
    errors->push_back("Step must be a whole number from 1 to 10");
  }
  next.CallsFile = std::string(practice::TrimmedField(fields.CallsFile));
  if (practice::TrimmedField(fields.Seed).empty()) {
    next.Seed.reset();
  } else if (WholeIn(fields.Seed, 0, 999999999, &whole)) {
    next.Seed = static_cast<uint64_t>(whole);
  } else {
    errors->push_back("Seed must be a whole number from 0 to 999999999, or empty");
  }
  if (errors->size() != before) return false;
  *options = next;
  return true;
}

}  // namespace kivo::drills
