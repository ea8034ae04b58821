#include "practice/practice_form.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "practice/koch.h"
#include "practice/practice_kind.h"

namespace kivo::practice {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A whole decimal number in [lo, hi], all of the field.
bool WholeIn(std::string_view field, int lo, int hi, int* out) {
  field = Trimmed(field);
  int value = 0;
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

bool ApplyPracticeForm(TextKind kind, const PracticeFormFields& fields, TextRequest* request,
                       std::vector<std::string>* errors) {
  TextRequest next = *request;
  next.Kind = kind;
  const PracticeKind& k = KindOf(kind);
  const size_t before = errors->size();
  if (k.Takes(kTakesLesson) &&
      !WholeIn(fields.Lesson, kFirstKochLesson, kLastKochLesson, &next.Lesson))
    errors->emplace_back(kLessonRangeMessage);
  if (k.Takes(kTakesMinutes)) {
    if (!RealIn(fields.Minutes, kMinMinutes, kMaxMinutes, &next.Minutes))
      errors->emplace_back(kMinutesRangeMessage);
    const std::string_view groups = Trimmed(fields.Groups);
    if (groups.empty() || groups == "5") {
      next.Length = GroupLength::kFive;
    } else if (groups == "random") {
      next.Length = GroupLength::kRandom2To7;
    } else {
      errors->emplace_back(kGroupsMessage);
    }
  }
  if (k.Takes(kTakesCount) && !WholeIn(fields.Count, kMinCount, kMaxCount, &next.Count))
    errors->emplace_back(kCountRangeMessage);
  if (errors->size() != before) return false;
  *request = std::move(next);
  return true;
}

int NextKochLesson(int lesson, double percent) {
  if (percent >= kKochPassPercent && lesson >= kFirstKochLesson && lesson < kLastKochLesson)
    return lesson + 1;
  return lesson;
}

}  // namespace kivo::practice
