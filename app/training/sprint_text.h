// The texts of the callsign sprint's pages: the live lines above the entry
// field, the note after an answer, and the result page. Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "drills/sprint_rules.h"

namespace kivo::app {

// "Call 12 of 50   Speed 23 wpm   Score 1234", then `note` on a line of its
// own when not empty.
std::string SprintLiveText(const drills::SprintTally& tally, size_t asked, size_t calls,
                           const std::string& note);

// After an answer: "[#00FF00]Right: +120[-]", or the right call beside the
// typed one: "[red]DL2ABC[-]  you typed DL2ABD".
std::string SprintAnswerNote(const drills::SprintAnswer& answer);

// The result page: the total, the top speed, the best earlier score at the
// same start speed ("none yet"), the seed, and the calls missed with what
// was typed, one a line in columns (a call or typed text longer than its
// column pushes the rest along; typed text over 40 columns is cut with an
// ellipsis).
std::string SprintResultText(const drills::SprintTally& tally, uint64_t seed,
                             std::optional<int> best_before);

}  // namespace kivo::app
