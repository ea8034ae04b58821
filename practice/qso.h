// Whole QSOs from templates: a ragchew (call, reports, names, QTHs, rigs,
// antennas, weather, 73) or a short run of contest contacts (call, 5NN and
// a serial number). Calls come from CallsignMaker; names and places follow
// the stations' prefixes (qso_tables.h). Prosigns stand where operators
// send them: <BT> between the parts of an over, <AR> at the end of a
// message, KN to hand over to the one station, <SK> at the close; where a
// prosign cannot be sent, SendableCheck::Prosign gives its stand-in ("=",
// "+", the letters KN or SK). Any word the character set or the repeat
// limit would change is left out.
#pragma once

#include <cstdint>
#include <string>

#include "base/status.h"
#include "practice/sendable.h"

namespace kivo::practice {

enum class QsoStyle { kAny, kRagchew, kContest };

// One QSO for `seed` (kAny picks ragchew or contest from the seed). Fails
// when no callsign can be formed with the current character set.
Status GenerateQso(QsoStyle style, uint64_t seed, const SendableCheck& check, std::string* out);

}  // namespace kivo::practice
