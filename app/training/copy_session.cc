#include "app/training/copy_session.h"

#include <chrono>
#include <memory>
#include <mutex>

#include "app/session/playback.h"
#include "app/session/session_tap.h"
#include "app/shell/app_state.h"
#include "app/shell/echo.h"
#include "app/shell/main_screen.h"
#include "app/training/copy_page.h"
#include "app/training/copy_record.h"
#include "app/training/copy_result_page.h"
#include "app/training/history_access.h"
#include "app/training/koch_course.h"
#include "app/training/training_page.h"
#include "base/worker.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "training/copy_score.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

// The copy session in progress (or just ended); UI thread only.
struct CopySession {
  bool PageOpen = false;
  bool OwnsSession = false;  // the runner of a copy session has not returned yet
  bool Started = false;
  bool Recorded = false;
  bool UserStopped = false;   // Ctrl-S ended it, not the end of the text
  bool ScorePending = false;  // Enter came while the stopped runner was returning
  CopyExercise Exercise;
  std::string Text;        // the text played
  bool Scoring = false;    // the copy is being scored on a worker
  size_t CutAt = 0;        // the copy box's bound, once a paste went beyond it
  std::string Sounded;     // what the echo would have shown, in full
  std::string SavedInput;  // the input box text, given back when leaving
  CopyPageWidgets Page;
};

void RepeatCopyPractice(morse::IWRManager& manager);

CopySession& Copy() {
  static CopySession* session = new CopySession();
  return *session;
}

// Counts the copy pages opened, so that a score computed for one that was
// left meanwhile is dropped. UI thread only.
uint64_t g_copy_pages = 0;

bool StartPending() {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.PlayLock);
  return s.StartPending;
}

// The session has ended (or was stopped), its runner has returned (so
// everything sounded has been reported) and nothing more will start.
bool SessionOver() {
  const PlayStateValue state = State().PlayState;
  return Copy().Started && !Copy().OwnsSession && (state == StateReady || state == StateStopped) &&
         !StartPending();
}

std::chrono::nanoseconds PlayedSoFar() {
  const AppState& s = State();
  if (s.LockedPlayTime.count() > 0) return s.LockedPlayTime;
  if (s.SessionStart == Clock::time_point{}) return {};
  return ActivePlayTime(Now(), s.SessionStart, s.PausedTotal, s.PlayState == StatePaused,
                        s.PauseStart);
}

std::string PhaseText() {
  const CopySession& c = Copy();
  if (StartPending()) return "Preparing to Play...";
  if (!c.Started) return "Not started";
  if (SessionOver()) return c.UserStopped ? "Stopped" : "Complete";
  switch (State().PlayState) {
    case StatePlaying:
      return "Playing";
    case StatePaused:
      return "Paused";
    case StateStopped:
      return "Stopped";
    case StateReady:
      return "Complete";
  }
  return "";
}

void RefreshCopyStatus() {
  CopySession& c = Copy();
  if (!c.PageOpen || !c.Page.Status) return;
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(PlayedSoFar()).count();
  std::string notice = HistoryNotice();
  if (c.CutAt > 0) {
    notice += " [yellow]Your copy was cut at " + std::to_string(c.CutAt) +
              " characters (4 times the text and 1000 more)[-]";
  }
  c.Page.Status->SetText(
      CopyStatusText(c.Scoring ? "Scoring your copy\u2026" : PhaseText(), seconds, notice));
}

// The record of the session that just ended, without copy columns.
history::SessionRecord EndedSession(const std::string& kind) {
  const AppState& s = State();
  auto started = std::chrono::system_clock::now();
  if (s.SessionStart != Clock::time_point{}) {
    started -=
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Now() - s.SessionStart);
  }
  return SessionRecordOf(kind, started, PlayedSoFar(), s.SessionSettings);
}

void RestoreInput() {
  AppState& s = State();
  s.EchoText.clear();
  SetInputText(Copy().SavedInput);
  refreshUI(s.PlayState);
}

// The score is in: record the session and show the result page.
void FinishScoring(const training::CopyScore& score, history::SessionRecord record) {
  CopySession& c = Copy();
  record.Copy = CopyResultOf(score);
  c.Scoring = false;
  c.Recorded = true;
  c.PageOpen = false;
  Main().MainPages->RemovePage(kCopyPage);
  RestoreInput();
  (void)RecordInHistory(record);
  ForgetKochOffer();
  const int lesson = c.Exercise.KochLesson;
  // A stop after the last character (in the closing word gap) cut nothing.
  const bool stopped_early =
      c.UserStopped &&
      !SoundedWholeText(c.Text, c.Sounded, State().SessionSettings, *morse::LiveCodeTables());
  const std::string header =
      lesson > 0 ? KochResultLines(lesson, score, stopped_early, record.Seconds) : "";
  CopyResultActions actions;
  actions.Repeat = [](morse::IWRManager& manager) { RepeatCopyPractice(manager); };
  actions.NextLesson = c.Exercise.NextLesson;
  ShowCopyResult(score, header, std::move(actions));
}

// Scores on a worker, so that a long copy never holds up the screen; the
// status line says so meanwhile.
void ScoreCopy() {
  CopySession& c = Copy();
  if (c.Scoring) return;
  c.Scoring = true;
  RefreshCopyStatus();
  const history::SessionRecord record = EndedSession(c.Exercise.Kind);
  const uint64_t page = g_copy_pages;
  worker::Start("copy scoring", [sent = c.Sounded, copied = c.Page.CopyBox->GetText(),
                                 tables = morse::LiveCodeTables(), record, page] {
    auto score = std::make_shared<training::CopyScore>(
        training::ScoreCopy(sent, copied, training::BuildSoundKeys(*tables)));
    RunOnUIThread([score, record, page] {
      if (page != g_copy_pages || !Copy().PageOpen || !Copy().Scoring) return;
      FinishScoring(*score, record);
    });
  });
}

// A countdown that was stopped may still show one more second in the input
// box after the text was given back; once the countdown is over (its worker
// turns StartPending off), the text is given back again if the countdown is
// all the box holds.
void RestoreAfterCountdown() {
  worker::Start("countdown hand-back", [] {
    WaitWhileStartPending();
    RunOnUIThread([] {
      if (InputText().starts_with(CountdownText(0).substr(0, 17))) RestoreInput();
    });
  });
}

// The result page's R: the same exercise with a new text (or the same text
// when the exercise makes no other).
void RepeatCopyPractice(morse::IWRManager& manager) {
  CopyExercise exercise = Copy().Exercise;
  std::string text = Copy().Text;
  if (exercise.NewText) {
    std::string fresh;
    if (exercise.NewText(&fresh).ok()) text = std::move(fresh);
  }
  StartCopyPractice(manager, text, std::move(exercise));
}

}  // namespace

void StartCopyPractice(morse::IWRManager& manager, const std::string& text,
                       const std::string& kind) {
  CopyExercise exercise;
  exercise.Kind = kind;
  StartCopyPractice(manager, text, std::move(exercise));
}

void StartCopyPractice(morse::IWRManager& manager, const std::string& text, CopyExercise exercise) {
  CopySession& c = Copy();
  const std::string saved = InputText();
  c = CopySession{};
  c.Exercise = std::move(exercise);
  c.Text = text;
  c.SavedInput = saved;
  c.PageOpen = true;
  const uint64_t page = ++g_copy_pages;
  const size_t limit = CopyBoxLimit(text);
  c.Page = c.Exercise.ListenOnly ? OpenListenPage(c.Exercise.ListenTitle, c.Exercise.ListenHeading)
                                 : OpenCopyPage(limit, [page, limit] {
                                     if (page != g_copy_pages) return;
                                     Copy().CutAt = limit;
                                     RefreshCopyStatus();
                                   });
  if (text != saved) {
    State().SuppressChange = true;
    SetInputText(text);
    State().SuppressChange = false;
  }
  c.OwnsSession = true;
  handlePlayPause(manager);
  c.Started = State().PlayState == StatePlaying || StartPending();
  if (!c.Started) c.OwnsSession = false;
  RefreshCopyStatus();
}

std::optional<std::string> FinishedCopyText() {
  if (!Copy().PageOpen || !SessionOver()) return std::nullopt;
  return Copy().Sounded;
}

void PauseOrResumeCopy(morse::IWRManager& manager) {
  const PlayStateValue state = State().PlayState;
  if (state == StatePlaying || state == StatePaused) handlePlayPause(manager);
  RefreshCopyStatus();
}

void StopCopy() {
  const PlayStateValue state = State().PlayState;
  if (state == StatePlaying || state == StatePaused || StartPending()) {
    Copy().UserStopped = true;
    stopAudio();
  }
  RefreshCopyStatus();
}

bool ScoreCopyOnEnter() {
  if (Copy().Scoring) return true;
  if (Copy().Exercise.ListenOnly) return true;  // nothing to score
  if (SessionOver()) {
    ScoreCopy();
    return true;
  }
  const PlayStateValue state = State().PlayState;
  if (Copy().Started && Copy().OwnsSession && (state == StateReady || state == StateStopped) &&
      !StartPending()) {
    // Stopped, but the runner has not returned yet: score when it has.
    Copy().ScorePending = true;
    return true;
  }
  return false;
}

void LeaveCopy() {
  CopySession& c = Copy();
  const PlayStateValue state = State().PlayState;
  const bool counting_down = StartPending();
  if (state == StatePlaying || state == StatePaused || counting_down) stopAudio();
  const bool record = c.Started && !c.Recorded && !c.Exercise.ListenOnly &&
                      State().SessionStart != Clock::time_point{};
  const history::SessionRecord unscored = EndedSession(c.Exercise.Kind);
  c.Recorded = true;
  // A session stopped during its countdown never ran: no runner will return.
  if (State().SessionStart == Clock::time_point{}) c.OwnsSession = false;
  c.PageOpen = false;
  CloseTrainingSubpage(kCopyPage);
  RestoreInput();
  if (counting_down) RestoreAfterCountdown();
  if (record) (void)RecordInHistory(unscored);
}

bool TapSounded(const std::string& token, int index) {
  CopySession& c = Copy();
  if (!c.OwnsSession) return false;
  AppendEcho(&c.Sounded, token, index, 0, 0);
  ShowListenEcho(c.Page, c.Exercise.ListenHeading, c.Sounded);
  RefreshCopyStatus();
  return true;
}

bool TapCut(const std::string& token, int index) {
  CopySession& c = Copy();
  if (!c.OwnsSession) return false;
  RemoveLastEcho(&c.Sounded, token, index);
  ShowListenEcho(c.Page, c.Exercise.ListenHeading, c.Sounded);
  return true;
}

void TapSessionEnded() {
  CopySession& c = Copy();
  if (c.OwnsSession) {
    c.OwnsSession = false;
    if (c.PageOpen && c.ScorePending) {
      ScoreCopy();
    } else if (c.PageOpen) {
      RefreshCopyStatus();
    } else {
      RestoreInput();
    }
    return;
  }
  (void)RecordInHistory(EndedSession("play"));
}

void InstallSessionTap() { SetSessionTap({TapSounded, TapCut, TapSessionEnded}); }

}  // namespace kivo::app
