// The Koch course as the training pages see it: the current lesson kept in
// the history (the lesson last practised, or the next one once it is
// passed), the best score per lesson, what the form and the result page say
// about a lesson, and the result page's offer of the next lesson.
//
// A Koch session counts toward passing when it ran its whole text, or at
// least a minute when it was stopped early; only a session that counts can
// pass the lesson or set its best score. UI thread only, apart from the pure
// text functions (any thread).
#pragma once

#include <string>

#include "training/copy_score.h"

namespace kivo::app {

// A session stopped early counts from this much play time on.
inline constexpr double kKochMinimumSeconds = 60;

// The current lesson from the history (1 when none is stored or the history
// cannot be read; such a failure is left for a session to report).
int CurrentKochLesson();

// The lesson's characters and its new one: "Characters: K M U R E S (new: S)".
// Pure.
std::string KochCharactersLine(int lesson);

// What the form's `i` (Introduce) plays for `lesson`: its new character four
// times, then the two newest side by side three times ("S S S S ES ES ES").
// Pure.
std::string KochIntroductionText(int lesson);

// The line over the introduction's echo: "New character: S, then E and S
// side by side". Pure.
std::string KochIntroductionHeading(int lesson);

// True when a Koch session counts toward passing: it was not stopped early,
// or played at least kKochMinimumSeconds. Pure.
bool KochSessionCounts(bool stopped_early, double played_seconds);

// The next step after a counted session of `lesson` that scored `score`:
// "Lesson 5 passed: press n for lesson 6 (adds Q)", or
// "86% — 90% moves you on; weakest here: U (5 missed)". Pure.
std::string KochNextStepLine(int lesson, const training::CopyScore& score);

// After a Koch session of `lesson`: stores what it means (the current lesson
// becomes `lesson`, or the next one when a counted session passed it; a
// counted score is kept as the lesson's best) and returns the result page's
// Koch lines (style tags): the lesson's characters, whether the session
// counts and why, and the next step. Offers the next lesson (the `n` key)
// when it was passed.
std::string KochResultLines(int lesson, const training::CopyScore& score, bool stopped_early,
                            double played_seconds);

// The lesson the result page offers (n), or 0 when none is on offer.
int OfferedKochLesson();

// Withdraws the offer (the result page was left, or another result shown).
void ForgetKochOffer();

}  // namespace kivo::app
