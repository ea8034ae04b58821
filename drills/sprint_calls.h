// The calls of a callsign sprint: drawn by the callsign generator, or taken
// from the learner's own list, in an order fixed by the seed, so that two
// runs with the same seed and list hear the same calls in the same order.
// Pure apart from the seeded random source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "practice/sendable.h"

namespace kivo::drills {

inline constexpr int kSprintCalls = 50;

// The message when a list holds no call that can be sent.
inline constexpr std::string_view kNoUsableCalls =
    "The list holds no call that can be sent with the current character set";

// The longest call a list may hold: as many characters as the sprint's
// entry field shows at once. A longer word is no callsign (a heading, a line
// of a table) and is left out.
inline constexpr size_t kSprintMaxCallLength = 16;

// The calls of a list file's text: words separated by white space (lines
// ending in LF or CR LF, blanks, tabs), upper-cased; a UTF-8 byte-order mark
// at the start is not part of the first word; words that do not sound
// exactly as written with the current settings, and words longer than
// kSprintMaxCallLength characters, are left out, and a call listed twice is
// kept once. In the order of the file; time linear in the text's length.
std::vector<std::string> ParseCallList(std::string_view text, const practice::SendableCheck& check);

// `count` calls into *out. With an empty `list`, drawn by the callsign
// generator seeded with `seed`; otherwise the list shuffled with `seed`,
// reshuffled for another round when it is shorter than `count` (a call
// never follows itself across rounds while the list has two). Fails, with
// *out untouched, when no call can be made (kNoUsableCalls for a list
// without a usable call; the generator's own message otherwise).
Status SprintCalls(int count, uint64_t seed, const std::vector<std::string>& list,
                   const practice::SendableCheck& check, std::vector<std::string>* out);

}  // namespace kivo::drills
