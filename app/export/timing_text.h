// How the timing numbers are read and written as text, and the timing-mode
// indices: shared by the Timing dialog and the command line, so a speed the
// dialog refuses is refused by the command line in the same words.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kivo::app {

// The timing modes, in the order of the Timing dialog's Mode drop-down.
inline constexpr int kModeStandard = 0;
inline constexpr int kModeFarnsworth = 1;
inline constexpr int kModeWordsworth = 2;

// Reads the whole text as a decimal real: an optional sign, digits with at
// most one '.', at least one digit, an optional exponent. Words such as
// "inf" or "nan", hexadecimal forms, blanks and anything whose value is not
// finite are refused (nullopt).
std::optional<double> ReadSpeed(std::string_view text);

// Reads the whole text as a decimal integer with an optional sign that fits
// in 64 bits; anything else is refused.
std::optional<int64_t> ReadTone(std::string_view text);

// Rounds to one decimal place, halves away from zero. Values too large to
// carry a decimal are returned unchanged.
double RoundToTenth(double value);

// The shortest decimal form of a real, without an exponent: 20, 12.5,
// 100000.
std::string SpeedText(double value);

}  // namespace kivo::app
