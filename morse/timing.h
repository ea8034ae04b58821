// Timing of one word: the durations of its elements and gaps from the speed
// settings, the three spacing modes, the graduating-speed step and the speed
// label used in WAV file names.
//
// Spacing modes (exactly one of UseStandard, UseFarnsworth, UseWordsworth is
// on): Standard times everything at the character speed; Farnsworth stretches
// the character and word gaps to the effective speed; Wordsworth stretches
// only the word gaps. Words marked for instant word recognition (IWR) are
// timed in Standard mode at IWRSpeed with IWRTone while IWREnabled is on.
//
// Speeds are words per minute on the PARIS measure: a dit lasts 1.2 / speed
// seconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "config/settings.h"

namespace kivo::morse {

// The durations of one word. Reals in seconds; Tone in Hz.
struct Timing {
  int64_t Tone = 0;
  double Dit = 0;
  double Dah = 0;
  double ElementGap = 0;
  double CharGap = 0;
  double WordGap = 0;
};

// The whole number of samples in `seconds` at `rate` samples a second,
// truncated: 0 for a duration that is not a positive number, and at most
// kMaxElementSamples (about 12 hours at 48 kHz), so that no conversion of an
// out-of-range real happens whatever the settings hold. Pure; any thread.
inline constexpr int64_t kMaxElementSamples = int64_t{1} << 31;
int64_t SampleCount(double seconds, int64_t rate);

// Raised when the settings have no timing mode or several on. It is the one
// exception the engine throws: it unwinds the session runner or the WAV
// rendering that asked for a timing, and the crash guards catch it. what() is
// "FATAL: Invalid timing configuration. Exactly one mode must be true. Current
// state -> Farnsworth: <b>, Wordsworth: <b>, Standard: <b>" with each <b>
// "true" or "false".
class TimingModeError : public std::runtime_error {
 public:
  TimingModeError(bool farnsworth, bool wordsworth, bool standard);
};

// The durations for one word timed with `settings` (a copy that may already
// carry the graduating-speed step). `iwr` marks a word the IWR list matched.
// Throws TimingModeError when not exactly one mode switch is on (checked after
// computing, every call). Pure apart from that; any thread.
Timing GetTiming(bool iwr, const config::UserSettings& settings);

// Returns when exactly one of the three switches is on; otherwise throws
// TimingModeError. Any thread.
void validateTimingSelection(bool farnsworth, bool wordsworth, bool standard);

// The three spacing modes.
enum class SpacingMode { kStandard, kFarnsworth, kWordsworth };

// The spacing mode `settings` selects: Wordsworth when its switch is on,
// else Farnsworth when that switch is on, else Standard. It refuses nothing
// (GetTiming is what refuses a selection of no mode or several). Pure.
SpacingMode SpacingOf(const config::UserSettings& settings);

// The durations of a plain word (not an instant-recognition word) sent at
// `speed` with `spacing` stretched to `effective_speed` (ignored in
// Standard) and tone `tone`: what GetTiming gives for settings holding those
// values. For signals that do not come from the settings (a band of
// callers, a drill). Pure; any thread.
Timing TimingFor(double speed, double effective_speed, SpacingMode spacing, int64_t tone);

// The speed label of WAV file names: "S20" in Standard, "F18_5" in Farnsworth,
// "W25_12.3" in Wordsworth; each speed rounded to one decimal, halves away
// from zero; the effective speed only outside Standard. Pure; any thread.
std::string getSpeedBlock(double char_speed, double eff_speed, SpacingMode spacing);

// The graduating-speed step for word `i` (from 0) of a playlist of `n` words,
// applied to a settings copy before GetTiming. When EndSpeed > CharacterSpeed
// and n > 1 the character speed rises linearly from CharacterSpeed (first
// word) to EndSpeed (last word); EffectiveSpeed and IWRSpeed are scaled by the
// same factor. Otherwise (and for tones always) nothing changes.
void ApplyGraduatingSpeed(config::UserSettings& copy, size_t i, size_t n);

// The one formula of graduating speed: the speed of word `i` (from 0) of `n`
// on the straight line from `start` (the first word) to `end` (the last),
// start + (end - start) × i / (n - 1); `start` when n <= 1. Sessions, WAV
// rendering and each file of a batch export use it. Pure.
double GraduatedSpeed(double start, double end, size_t i, size_t n);

}  // namespace kivo::morse
