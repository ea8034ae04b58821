// Koch lessons: code groups over the first characters of the Koch order,
// the lesson's newest character drawn twice as often as each older one,
// as many groups as fill the chosen minutes at the current speed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/status.h"
#include "practice/groups.h"
#include "practice/sendable.h"

namespace kivo::practice {

// The 41 characters in the order they are learnt.
inline constexpr std::string_view kKochOrder = "KMURESNAPTLWI.JZ=FOY,VG5/Q92H38B?47C1D60X";
inline constexpr int kFirstKochLesson = 1;
inline constexpr int kLastKochLesson = 40;

struct KochRequest {
  int Lesson = 1;      // 1-40: lesson n uses the first n + 1 characters
  double Minutes = 5;  // how long the text plays
  GroupLength Length = GroupLength::kFive;
  uint64_t Seed = 0;
};

// The characters of `lesson` (clamped to 1-40), oldest first.
std::string_view KochCharacters(int lesson);

// The lesson's pool: its characters that the check lets through, weight 2
// for the newest character of the lesson and 1 for each older one.
WeightedPool KochPool(int lesson, const SendableCheck& check);

// The lesson's text: groups separated by single spaces. Fails when the
// lesson is out of range, none of its characters can be sent with the
// current character set, or the timing settings are unusable.
Status GenerateKoch(const KochRequest& request, const SendableCheck& check, std::string* out);

}  // namespace kivo::practice
