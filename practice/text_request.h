// The one entry point for practice text: what the training page and the
// `kivo text` command ask for, and the text they get back.
//
// The command line offers (registered by the program, with these options
// and defaults):
//   kivo text koch --lesson N [--minutes M] [--groups 5|random] [--seed S]
//       N 1-40 (required), M 0.5-60 (default 5)
//   kivo text weak [--minutes M] [--groups 5|random] [--seed S]
//       from the practice history; prints the no-history message to
//       standard error and exits 1 when there is none
//   kivo text callsigns [--count N] [--seed S]       N 1-500 (default 20)
//   kivo text qso [--style ragchew|contest] [--seed S]  (default: either)
//   kivo text words [--count N] [--seed S]           N 1-500 (default 50)
//   kivo text abbreviations [--count N] [--seed S]   N 1-500 (default 30)
// Without --seed a fresh seed is taken from the clock (SeedFromClock).
// Speeds, timing mode and character switches come from the settings file.
// The text goes to standard output followed by one line feed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "practice/practice_kind.h"
#include "practice/text_kind.h"

namespace kivo::practice {

// The kind's name as the history records it and the command line spells it:
// "koch", "weak", "callsigns", "qso", "words", "abbreviations".
std::string_view TextKindName(TextKind kind);
// The kind of a name, or nullopt.
std::optional<TextKind> ParseTextKind(std::string_view name);

// The count a kind uses when the request leaves it at 0.
int DefaultCount(TextKind kind);

// The text for `request`: only characters the settings can send, words
// separated by single spaces, the same text for the same request every
// time. On failure `out` is left alone and the status says why (a lesson,
// minutes or count out of range, unusable timing settings, kNoHistoryYet
// for weak, ...), with the training page's messages for the ranges.
// Any thread.
Status GenerateText(const TextRequest& request, std::string* out);

// A seed from the clock, for requests that do not name one.
uint64_t SeedFromClock();

}  // namespace kivo::practice
