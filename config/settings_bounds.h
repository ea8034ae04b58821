// The range of settings values that can be played. A hand-edited settings
// file may hold values no dialog would store; those that still play (a 5 wpm
// speed, a 150 Hz tone) are kept exactly, and those that would make timing
// or rendering undefined or meaningless are brought to the nearest bound of
// the Timing dialog's range. Pure functions; any thread.
#pragma once

#include <string>
#include <vector>

#include "config/settings.h"

namespace kivo::config {

// Speeds (wpm) from which every element of a word is at least one sample
// long at the lowest rendering rate (11025 Hz: a dit is 1.2 / speed s) and
// no single element lasts longer than a few seconds.
inline constexpr double kMinPlayableSpeed = 1;
inline constexpr double kMaxPlayableSpeed = 10000;

// The Timing dialog's ranges (its checks, the command line's options and the
// help text read them here), and the bounds a value outside the playable
// range is brought to.
inline constexpr double kMinCharacterSpeed = 10, kMaxCharacterSpeed = 250;
inline constexpr double kMinEffectiveSpeed = 5, kMaxEffectiveSpeed = 249;
inline constexpr double kMinIWRSpeed = 11, kMaxIWRSpeed = 251;
inline constexpr double kMaxEndSpeed = 250;
inline constexpr int64_t kMinTone = 200, kMaxTone = 2000;
inline constexpr int64_t kMinIWRTone = 300, kMaxIWRTone = 2000;

// Brings every value of *s that cannot be played into range, as described
// above: a speed that is not a number, not positive, or outside
// [kMinPlayableSpeed, kMaxPlayableSpeed] goes to the dialog's lower bound
// when below (not-a-number counts as below) and its upper bound when above;
// an end speed (0 = off) that is negative or not a number becomes 0 and one
// above the playable range kMaxEndSpeed; a tone that is not positive goes to
// its lower bound; a negative lifetime becomes 0. Returns one line per
// change ("character_speed 0 is out of range; using 10").
std::vector<std::string> BringIntoPlayableRange(UserSettings* s);

// `total` + `seconds`, saturating at the int64 limits.
int64_t AddSaturating(int64_t total, int64_t seconds);

}  // namespace kivo::config
