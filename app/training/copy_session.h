// A copy session: a text played as Ctrl-P plays the input box (same
// preparation, settings, start delay and impairments) with the copy page in
// front and no echo; what sounded is kept, and once the session is over
// Enter scores the copy against it, records it in the history under its
// kind and shows the result page. The session also hears every other
// session end through the tap (app/session/session_tap.h) and records those
// as "play". UI thread only.
//
// States: not started -> counting down / playing <-> paused -> over (the
// text ended, or Ctrl-S stopped it, and the runner has returned) -> scored.
// Esc leaves from any state: a session that ran is recorded unscored.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/status.h"

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

// What is practised: the history kind, and for a Koch session its lesson
// (1-40; 0 otherwise: see koch_course.h for what a Koch result stores).
struct CopyExercise {
  std::string Kind;
  int KochLesson = 0;
  // Another text of the same exercise (the same generator and settings, a
  // new seed), for the result page's R; unset: R plays the same text again.
  std::function<Status(std::string* text)> NewText;
  // What n on the result page does when a Koch lesson was passed (opens the
  // next lesson's form); unset: n is not offered.
  std::function<void(morse::IWRManager&)> NextLesson;
  // Listening only (a new character's introduction): the page shows what
  // sounds under `ListenHeading` instead of taking a copy, Enter scores
  // nothing, and nothing is recorded in the history.
  bool ListenOnly = false;
  std::string ListenTitle;
  std::string ListenHeading;
};

// Opens the copy page and plays `text` as `exercise`. The input box keeps
// its own text (given back when the page goes).
void StartCopyPractice(morse::IWRManager& manager, const std::string& text, CopyExercise exercise);

// The copy of the input box's text (the Training page's `c`).
void StartCopyPractice(morse::IWRManager& manager, const std::string& text,
                       const std::string& kind);

// What the copy page's session sounded, which Enter scores against, once
// it is over; nullopt while it still plays or no copy page is open.
std::optional<std::string> FinishedCopyText();

// Ctrl-P / Ctrl-R on the copy page: pauses or resumes a playing or paused
// session (nothing otherwise).
void PauseOrResumeCopy(morse::IWRManager& manager);

// Ctrl-S on the copy page: stops the session or its countdown.
void StopCopy();

// Enter on the copy page: scores the copy when the session is over, or
// once its runner has returned when it was stopped and is still returning.
// False when Enter is not for scoring (the session still plays): the key is
// the copy box's then.
bool ScoreCopyOnEnter();

// The session tap's handlers (see app/session/session_tap.h): a token the
// session sounded (kept while a copy session owns it; true then), a token a
// stop cut (dropped from the kept text), and the end of a session (scored
// when it was a copy session, else recorded).
bool TapSounded(const std::string& token, int index);
bool TapCut(const std::string& token, int index);
void TapSessionEnded();

// Start-up, before the event loop runs: hands the two handlers above to
// playback (SetSessionTap).
void InstallSessionTap();

// Esc on the copy page: stops what plays, records a session that ran
// (unscored), gives the input box its text back and returns to the training
// page.
void LeaveCopy();

}  // namespace kivo::app
