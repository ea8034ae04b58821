// What a practice text is asked for with: its kind and options, and the
// ranges the options take. Plain data; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "config/settings.h"
#include "practice/groups.h"
#include "practice/qso.h"
#include "practice/weak_chars.h"

namespace kivo::practice {

enum class TextKind { kKoch, kWeak, kCallsigns, kQso, kWords, kAbbreviations };

// The ranges GenerateText and the training page's forms accept.
inline constexpr double kMinMinutes = 0.5;
inline constexpr double kMaxMinutes = 60;
inline constexpr int kMinCount = 1;
inline constexpr int kMaxCount = 500;

struct TextRequest {
  TextKind Kind = TextKind::kKoch;
  int Lesson = 1;                           // koch
  double Minutes = 5;                       // koch, weak
  GroupLength Length = GroupLength::kFive;  // koch, weak
  int Count = 0;                            // callsigns, words, abbreviations; 0: DefaultCount
  QsoStyle Style = QsoStyle::kAny;          // qso
  uint64_t Seed = 0;
  // Speeds, timing mode, character switches, skip lists and repeat limit;
  // the code tables are built from them (morse::BuildCodeTables), so the
  // text fits exactly the sessions these settings play.
  config::UserSettings Settings;
  // The history's per-character records (weak); see weak_chars.h.
  std::vector<CharacterRecord> History;
};

}  // namespace kivo::practice
