// The course of one instant-recognition session as plain logic: when it is
// over, what is left of it, and how a key pressed after a character is
// judged. Pure: the caller passes the moments (the drill's clock, the
// device's play position), so tests drive them with a fake clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "drills/drill_forms.h"

namespace kivo::drills {

// Whether a session of `options` is over after `answered` answers and
// `elapsed` since it began: N characters end at the Nth answer; a session of
// minutes ends once its time has passed (checked between characters, so
// the character playing at the time is still answered).
bool IcrSessionOver(const IcrOptions& options, size_t answered,
                    std::chrono::steady_clock::duration elapsed);

// What is left: "4 to go", or the time as "1:59 left" (whole seconds left,
// counted up, so "0:00 left" only once the time has passed).
std::string IcrLeftText(const IcrOptions& options, size_t answered,
                        std::chrono::steady_clock::duration elapsed);

// A key judged against the character played.
struct IcrJudgement {
  int Ms = 0;          // the response time recorded (see JudgeIcrKey)
  bool Right = false;  // the character, within the limit
  std::string Typed;   // what was typed when it was not the character
  bool operator==(const IcrJudgement&) const = default;
};

// `typed` (upper-cased by the caller) pressed `since_end` after the
// character's last element left the device, `current` the character,
// `limit_ms` the limit. The time is whole milliseconds, rounded down, 0 for
// a key pressed while the character still sounded, and at most four limits
// (a key long after is no response time worth a median). A right key later
// than the limit is a miss with an empty Typed ("too slow").
IcrJudgement JudgeIcrKey(std::string_view typed, std::string_view current,
                         std::chrono::steady_clock::duration since_end, int limit_ms);

}  // namespace kivo::drills
