// How a caller hears the call you sent: his own call exactly, his call with
// one letter wrong, or a partial call with "?" standing for what you did not
// copy ("DL?", "?ABC", "DL?BC"). Pure; any thread.
#pragma once

#include <string_view>

namespace kivo::pileup {

// True when `sent` and `call` have the same length and differ in exactly
// one character.
bool OneLetterOff(std::string_view sent, std::string_view call);

// True when `sent` holds a "?" and its other pieces appear in `call` in
// order, the first at the start unless `sent` begins with "?", the last at
// the end unless `sent` ends with "?". A lone "?" matches nothing: it is a
// request to repeat, not a partial call.
bool PartialMatch(std::string_view sent, std::string_view call);

}  // namespace kivo::pileup
