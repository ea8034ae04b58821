// The character sets of the instant-recognition drill: the current Koch
// lesson's characters, all letters, the digits, the punctuation, or the
// characters the learner copies worst. Pure: the caller passes the lesson,
// the copy records and the sendable check of the current settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/sendable.h"
#include "practice/weak_chars.h"

namespace kivo::drills {

enum class IcrSet { kKochLesson, kLetters, kDigits, kPunctuation, kWeak };

// Every set in the order the drill's form lists them.
inline constexpr IcrSet kIcrSets[] = {IcrSet::kKochLesson, IcrSet::kLetters, IcrSet::kDigits,
                                      IcrSet::kPunctuation, IcrSet::kWeak};

// The form's name of a set ("Koch lesson", "Letters", ...).
std::string_view IcrSetName(IcrSet set);

// The punctuation the punctuation set draws from (each only when it sounds).
inline constexpr std::string_view kIcrPunctuation = ".,?/=+-()':;\"@!";

// The set's characters that the check lets through, in the set's own order
// (Koch order, A-Z, 0-9, kIcrPunctuation, weakest first). `koch_lesson` is
// used by kKochLesson only, `weak` by kWeak only (the pool the weak
// characters' generator builds from those records; one key answers one
// character, so <BT> and <AR> come as "=" and "+", which sound the same,
// and other prosigns are left out). Empty when nothing of the set sounds.
std::vector<std::string> IcrCharacters(IcrSet set, int koch_lesson,
                                       const std::vector<practice::CharacterRecord>& weak,
                                       const practice::SendableCheck& check);

}  // namespace kivo::drills
