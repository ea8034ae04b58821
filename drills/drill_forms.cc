#include "drills/drill_forms.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "drills/sprint_rules.h"

namespace kivo::drills {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A whole decimal number in [lo, hi], all of the field.
bool WholeIn(std::string_view field, int64_t lo, int64_t hi, int64_t* out) {
  field = Trimmed(field);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return false;
  if (value < lo || value > hi) return false;
  *out = value;
  return true;
}

// A finite decimal number in [lo, hi], all of the field.
bool RealIn(std::string_view field, double lo, double hi, double* out) {
  field = Trimmed(field);
  double value = 0;
  const auto [end, ec] =
      std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return false;
  if (!std::isfinite(value) || value < lo || value > hi) return false;
  *out = value;
  return true;
}

}  // namespace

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
  if (Trimmed(fields.Characters).empty()) {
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
  next.CallsFile = std::string(Trimmed(fields.CallsFile));
  if (Trimmed(fields.Seed).empty()) {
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
