// The options of the training page's practice forms as plain logic: the
// texts the user typed become a TextRequest, or the messages that say what
// is wrong, and the Koch progression rule. The page only shows fields and
// messages. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "practice/text_request.h"

namespace kivo::practice {

// The fields as typed; a field the kind does not ask for is ignored.
struct PracticeFormFields {
  std::string Lesson;   // koch: a whole number 1-40
  std::string Minutes;  // koch, weak: a number 0.5-60 ("." as decimal mark)
  std::string Groups;   // koch, weak: "5" or "random" (2-7); empty means 5
  std::string Count;    // callsigns, words, abbreviations: a whole number 1-500
};

// Fills the kind's options of `request` from `fields` (leading and trailing
// spaces ignored) and returns true; otherwise returns false, leaves
// `request` as it was and puts one message per faulty field into `errors`,
// in field order:
//   "Lesson must be a whole number from 1 to 40"
//   "Minutes must be a number from 0.5 to 60"
//   "Group length must be 5 or random"
//   "Count must be a whole number from 1 to 500"
bool ApplyPracticeForm(TextKind kind, const PracticeFormFields& fields, TextRequest* request,
                       std::vector<std::string>* errors);

// A Koch session scored at this percentage or more offers the next lesson.
inline constexpr double kKochPassPercent = 90;

// The lesson to offer after a Koch session of `lesson` scored `percent`
// (0-100): lesson + 1 when the score reaches kKochPassPercent and a next
// lesson exists, else `lesson` itself.
int NextKochLesson(int lesson, double percent);

}  // namespace kivo::practice
