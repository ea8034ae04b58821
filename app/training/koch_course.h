// The Koch course as the training pages see it: the current lesson kept in
// the history, the best score per lesson, and the result page's offer of
// the next lesson once one is passed. UI thread only.
#pragma once

#include <string>

namespace kivo::app {

// The current lesson from the history (1 when none is stored or the history
// cannot be read; such a failure is left for a session to report).
int CurrentKochLesson();

// The result page's Koch line after a Koch session of `lesson` scored
// `percent` (the best score is kept): the offer of the next lesson when it
// was passed, "" otherwise. The offer is what AcceptNextKochLesson stores.
std::string KochResultLine(int lesson, int percent);

// Stores the offered lesson as the current one and returns the line that
// says so; "" when nothing is on offer.
std::string AcceptNextKochLesson();

// True while the result page offers a next lesson (the `n` key).
bool NextKochLessonOffered();

// Withdraws the offer (the result page was left, or another result shown).
void ForgetKochOffer();

}  // namespace kivo::app
