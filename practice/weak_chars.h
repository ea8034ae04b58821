// Weak characters: code groups drawn from the characters the learner copies
// worst or recognises slowest, each weighted by how weak it is. The records
// come from the practice history (its queries pick the window, the last 30
// days): copy practice's sends and the recognition drill's answers
// (weak_answers.h adds those); this room only draws from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "practice/groups.h"
#include "practice/sendable.h"

namespace kivo::practice {

// One character's record over the window: how often it was sent and how
// often it was copied right (drill answers count as sends, right ones as
// correct), and whether the learner recognises it slowly (weak_answers.h).
// `character` is one character or a prosign written "<NAME>", as the
// scoring stores it.
struct CharacterRecord {
  std::string Character;
  int64_t Sent = 0;
  int64_t Correct = 0;
  bool Slow = false;
};

// The records of per-character rows such as the practice history's (any
// items with Character, Sent and Correct), as GenerateWeak takes them.
template <typename Rows>
std::vector<CharacterRecord> ToCharacterRecords(const Rows& rows) {
  std::vector<CharacterRecord> records;
  records.reserve(rows.size());
  for (const auto& row : rows) records.push_back({row.Character, row.Sent, row.Correct});
  return records;
}

// A character needs this many sends before its accuracy counts (a slow one
// is in the pool without them).
inline constexpr int64_t kWeakMinimumSent = 10;
// Slow recognition weighs as much as missing the character one time in five:
// it adds this share (of 5) to the character's error rate, at most 1.
inline constexpr int64_t kWeakSlowFifths = 1;
// At most this many of the weakest characters make up the groups.
inline constexpr size_t kWeakPoolSize = 8;

// What the weak characters are, for the form that makes them.
inline constexpr std::string_view kWeakChosenBy =
    "The characters you copied worst in the last 30 days, and those you recognise slowly in"
    " the instant recognition drill";

// The message of the status GenerateWeak returns when no character has
// enough sends to judge (a fresh history, or only a little practice).
inline constexpr std::string_view kNoHistoryYet =
    "No history yet: copy a few sessions first (each character needs 10 sends), or answer it"
    " 5 times in the instant recognition drill (slow recognition counts as weak)";

// The message of the status GenerateWeak returns when the history holds
// characters, but none has been sent kWeakMinimumSent times yet.
inline constexpr std::string_view kTooFewSends =
    "Too few sends yet: no character has been sent 10 times and none is slow in the instant"
    " recognition drill; copy or drill a few more sessions first";

// `records` with the spellings that sound the same merged into one record
// each ("=" and "<BT>", "+" and "<AR>", "<SK>" and "<VA>", ...: the learner
// hears one character, and the drills answer "=" where copy practice sent
// "<BT>"): sends, right copies and the slow mark added up, in the place of
// the first of them. A merged record takes the spelling groups can be drawn
// in: the records' own, most sent first, or another of the same sound that
// the check lets through ("=" for a history of "<BT>" with prosigns off).
// A record no other sounds like is kept as it is. Reading stored history
// this way leaves the stored spellings untouched.
std::vector<CharacterRecord> MergedBySound(const std::vector<CharacterRecord>& records,
                                           const SendableCheck& check);

// The pool: from the records merged by sound (MergedBySound), the
// characters that the check lets through and that were sent
// at least kWeakMinimumSent times or are slow, weakest first (ties in the
// order of the records), at most kWeakPoolSize of them. A character's
// weakness is its error rate, plus kWeakSlowFifths / 5 when it is slow (at
// most 1); its weight is that in parts per million (at least 1, so a pool
// of perfect characters still draws evenly). Without slow records this is
// the copy accuracy's order. Empty when no record qualifies.
WeightedPool WeakPool(const std::vector<CharacterRecord>& records, const SendableCheck& check);

struct WeakRequest {
  double Minutes = 5;
  GroupLength Length = GroupLength::kFive;
  uint64_t Seed = 0;
};

// Groups from WeakPool filling `minutes`. When the pool is empty, fails with
// kTooFewSends when some character the check lets through was sent (fewer
// than kWeakMinimumSent times, none slow), else kNoHistoryYet; also
// fails when the timing settings are unusable.
Status GenerateWeak(const WeakRequest& request, const std::vector<CharacterRecord>& records,
                    const SendableCheck& check, std::string* out);

}  // namespace kivo::practice
