// The one text form of the moments the history stores: UTC with seconds,
// "2027-01-01T02:30:00Z". Text of this form sorts as the moments do, which
// the history's queries rely on: they compare started_at as text and make
// their bounds with SQLite's strftime in the same form (kUtcTimeFormat is
// also SQLite's format string). Pure functions; any thread.
#pragma once

#include <ctime>
#include <string>

namespace kivo::history {

inline constexpr char kUtcTimeFormat[] = "%Y-%m-%dT%H:%M:%SZ";

// `t` in the form above.
std::string UtcTimeText(std::time_t t);

// `t` in UTC through strftime's `format` (at most 63 characters of result).
std::string FormatUtc(std::time_t t, const char* format);

}  // namespace kivo::history
