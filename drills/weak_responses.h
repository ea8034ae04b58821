// The recognition drill's part of the weak-character records: every answer
// counts as a send of its character (a right one as copied right, a wrong or
// late one as a miss), and a character the learner recognises slowly is
// marked Slow, so that the weak set takes it in even at full accuracy. Pure;
// any thread.
//
// Slow means: at least kSlowMinimumAnswers answers in the window, and a
// median response time over kSlowLimitMs (the drill's default time limit:
// the character is mostly not recognised in time), or at least
// kSlowOwnMedianPercent % of the learner's own median over all characters
// and kSlowMinimumGapMs above it (the learner still thinks about this one
// while the others come at once; the gap keeps a fast learner's small
// differences out).
#pragma once

#include <vector>

#include "drills/response_stats.h"
#include "practice/weak_chars.h"

namespace kivo::drills {

inline constexpr int kSlowMinimumAnswers = 5;
inline constexpr int kSlowLimitMs = 1500;
inline constexpr int kSlowOwnMedianPercent = 150;
inline constexpr int kSlowMinimumGapMs = 200;

// Whether a character answered `count` times with median `median_ms` is
// slow for a learner whose median over all answers is `own_median_ms`.
bool IsSlowRecognition(int count, int median_ms, int own_median_ms);

// `records` (the copy records, in their order) with the drill's `answers`
// of the same window added: a character already there gains the answers as
// sends and its Slow mark; the others are added after them, slowest first.
// With no answers the records come back unchanged.
std::vector<practice::CharacterRecord> WithDrillAnswers(
    std::vector<practice::CharacterRecord> records, const std::vector<IcrResponse>& answers);

// The answers of response rows such as the history's (any items with
// Character, Ms and Correct), as WithDrillAnswers takes them.
template <typename Rows>
std::vector<IcrResponse> ToIcrResponses(const Rows& rows) {
  std::vector<IcrResponse> answers;
  answers.reserve(rows.size());
  for (const auto& row : rows) answers.push_back({row.Character, row.Ms, row.Correct});
  return answers;
}

}  // namespace kivo::drills
