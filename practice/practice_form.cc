#include "practice/practice_form.h"

#include <string_view>

#include "practice/form_numbers.h"
#include "practice/koch.h"
#include "practice/practice_kind.h"

namespace kivo::practice {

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
    const std::string_view groups = TrimmedField(fields.Groups);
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
