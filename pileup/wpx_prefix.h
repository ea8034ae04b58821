// The prefix a callsign counts as in a prefix-multiplier contest: the
// letters and digits in front of the call's suffix, up to and including the
// last digit ("N8BJQ" -> "N8", "9A1AA" -> "9A1", "S51XX" -> "S51").
//   - A portable place in front ("DL/G4ABC") is the prefix, with "0" added
//     when it has no digit ("DL0"); a lone digit behind ("G4ABC/3") replaces
//     the call's own digit ("G3").
//   - /P, /M, /MM, /AM and /QRP behind change nothing.
//   - A call without a digit counts as its first two letters and "0".
// Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace kivo::pileup {

std::string WpxPrefix(std::string_view call);

}  // namespace kivo::pileup
