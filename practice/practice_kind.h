// One descriptor per kind of practice text: everything the training page,
// its forms, the `kivo text` command and the history need to know about a
// kind, read by all of them, so that a new kind is one row of the table in
// practice_kind.cc (and its generator). Immutable; any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/status.h"
#include "practice/sendable.h"
#include "practice/text_kind.h"

namespace kivo::practice {

// The options a kind takes, each a field of its form and an option of its
// command (flags; a kind takes any mix).
enum KindOptions : unsigned {
  kNoOptions = 0,
  kTakesLesson = 1u << 0,   // Lesson, 1-40 (koch)
  kTakesMinutes = 1u << 1,  // Minutes 0.5-60 and group length 5|random
  kTakesCount = 1u << 2,    // Count 1-500, with the kind's default
  kTakesStyle = 1u << 3,    // QSO style ragchew|contest
  kUsesHistory = 1u << 4,   // the caller fills TextRequest::History
};

struct PracticeKind {
  TextKind Kind;
  // As the history records it and the command line spells it ("koch").
  std::string_view Name;
  // The form's title and the training page's label ("Koch lesson").
  std::string_view Title;
  // The training page's key for the kind's form.
  char32_t Key;
  // One line for the command line's help.
  std::string_view Description;
  unsigned Options;
  // The count when a request leaves it at 0 (kinds with kTakesCount).
  int DefaultCount;
  // Writes the text of a request whose options are in range; `count` is the
  // request's count or the default.
  Status (*Generate)(const TextRequest& request, int count, const SendableCheck& check,
                     std::string* out);

  bool Takes(KindOptions option) const { return (Options & option) != 0; }
};

// Every kind, in the order the training page and the command line list them.
std::span<const PracticeKind> PracticeKinds();

// The descriptor of `kind` (every TextKind has one).
const PracticeKind& KindOf(TextKind kind);

// The descriptor named `name`, or nullopt.
const PracticeKind* FindKind(std::string_view name);

// The messages for options out of range, shared by the forms and GenerateText.
inline constexpr std::string_view kLessonRangeMessage = "Lesson must be a whole number from 1 to 40";
inline constexpr std::string_view kMinutesRangeMessage = "Minutes must be a number from 0.5 to 60";
inline constexpr std::string_view kGroupsMessage = "Group length must be 5 or random";
inline constexpr std::string_view kCountRangeMessage = "Count must be a whole number from 1 to 500";

}  // namespace kivo::practice
