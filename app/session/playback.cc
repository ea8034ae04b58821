#include "app/session/playback.h"

#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "app/session/session_tap.h"
#include "app/shell/app_state.h"
#include "app/shell/crash_guard.h"
#include "app/shell/main_screen.h"
#include "app/shell/status_lines.h"
#include "base/log.h"
#include "base/worker.h"
#include "config/settings.h"
#include "config/settings_bounds.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/session_runner.h"
#include "parser/prepare.h"
#include "ui/application.h"

namespace kivo::app {
namespace {

// Fixes the session's play time (LockedPlayTime) once: the time played so
// far, or nothing when it is already fixed or no session has started.
std::optional<std::chrono::nanoseconds> SettlePlayTime() {
  AppState& s = State();
  if (s.LockedPlayTime != std::chrono::nanoseconds::zero()) return std::nullopt;
  if (s.SessionStart == Clock::time_point{}) return std::nullopt;
  s.LockedPlayTime = ActivePlayTime(Now(), s.SessionStart, s.PausedTotal,
                                    s.PlayState == StatePaused, s.PauseStart);
  return s.LockedPlayTime;
}

// True while `session` is the newest session and no stop has ended it. UI
// thread.
bool SessionLive(uint64_t session) {
  const AppState& s = State();
  return s.Session == session && s.StoppedSession != session;
}

void StartSession(const morse::FramedText& text, morse::IWRManager& manager, uint64_t session) {
  State().SessionStart = Now();
  worker::Start("session", [text, &manager, session] { runEngine(text, manager, session); });
}

void CountdownWorker(morse::FramedText text, morse::IWRManager& manager, int64_t delay,
                     uint64_t session) {
  AppState& s = State();
  try {
    for (int64_t n = delay; n >= 1; --n) {
      // Checked on the UI thread, where stops and file loads happen, so that
      // nothing can come between the check and the countdown text.
      bool live = false;
      if (!RunOnUIThread([n, session, &live] {
            live = SessionLive(session);
            if (!live) return;
            SetInputText(CountdownText(n));
            SetStatusLine(kPreparingStatus);
          })) {
        return;
      }
      if (!live) {
        std::lock_guard<std::mutex> lock(s.PlayLock);
        ClearStartPending(s);
        return;
      }
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    RunOnUIThread([&s, &text, &manager, session] {
      std::lock_guard<std::mutex> lock(s.PlayLock);
      ClearStartPending(s);
      if (!SessionLive(session)) return;
      s.PlayState = StatePlaying;
      SetInputText("");
      refreshUI(StatePlaying);
      StartSession(text, manager, session);
    });
  } catch (...) {
    const std::string what = ExceptionText(std::current_exception());
    {
      std::lock_guard<std::mutex> lock(s.PlayLock);
      ClearStartPending(s);
    }
    // Printed once the loop has ended and the terminal is back.
    PrintAfterLoop("\n[FATAL] KIVO Crashed in delayed engine start: " + what + "\n");
    if (ui::Application* app = MainApp()) app->Stop();
  }
}

}  // namespace

std::string CountdownText(int64_t n) {
  return "\n\n\n     Starting in " + std::to_string(n) + "...";
}

void handlePlayPause(morse::IWRManager& manager) {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.PlayLock);
  if (s.StartPending) return;
  const Clock::time_point now = Now();
  if (now - s.LastPlayPress < kPlayDebounce) return;
  s.LastPlayPress = now;
  switch (s.PlayState) {
    case StateReady:
    case StateStopped:
      if (config::CurrentSettings().StartDelay <= 0) {
        s.PlayState = StatePlaying;
      } else {
        s.StartPending = true;
      }
      startAudioSequence(manager);
      break;
    case StatePlaying:
      s.PlayState = StatePaused;
      morse::Paused.store(true);
      s.PauseStart = now;
      refreshUI(StatePaused);
      break;
    case StatePaused:
      s.PlayState = StatePlaying;
      morse::Paused.store(false);
      s.PausedTotal += now - s.PauseStart;
      refreshUI(StatePlaying);
      break;
  }
}

void startAudioSequence(morse::IWRManager& manager) {
  AppState& s = State();
  // A new number: every report of an earlier session is now stale.
  // StopRequested stays as it is: a previous runner may still be on its way
  // out and must keep seeing its stop; the new worker clears it once that
  // runner has returned (runEngine).
  const uint64_t session = ++s.Session;
  morse::Paused.store(false);
  s.EchoHidden = false;
  BeginSessionStats(session);
  s.PausedTotal = {};
  s.LockedPlayTime = {};
  // The previous session's start no longer counts: a stop before this one
  // begins (during its countdown) must not account the time since then.
  s.SessionStart = {};

  const std::string input = InputText();
  // The default messages are stored in the live record, so the next save
  // writes them.
  config::UpdateSettings([](config::UserSettings& live) { parser::FillDefaultMessages(&live); });
  const config::UserSettings settings = config::CurrentSettings();
  const std::shared_ptr<const morse::CodeTables> tables = morse::LiveCodeTables();
  const morse::FramedText text = parser::PrepareForPlay(input, settings, *tables);
  s.SessionSettings = settings;

  s.EchoText.clear();
  SetInputText("");

  if (settings.StartDelay <= 0) {
    s.PlayState = StatePlaying;
    refreshUI(StatePlaying);
    StartSession(text, manager, session);
  } else {
    worker::Start("countdown", [text, &manager, delay = settings.StartDelay, session] {
      CountdownWorker(text, manager, delay, session);
    });
  }
}

void runEngine(const morse::FramedText& text, morse::IWRManager& manager, uint64_t session) {
  AppState& s = State();
  // Sessions never overlap: this one begins once the previous worker has
  // returned, so the previous runner has seen its stop and is done with the
  // stream flags before they are set for this one.
  std::lock_guard<std::mutex> worker(s.SessionWorkerLock);
  bool live = false;
  if (!RunOnUIThread([session, &live] {
        live = SessionLive(session);
        if (!live) return;
        morse::StopRequested.store(false);
        // The previous runner clears Paused on its way out; a pause of this
        // session made meanwhile still holds.
        morse::Paused.store(State().PlayState == StatePaused);
      })) {
    return;
  }
  // Stopped or replaced before it could begin: the stop or the newer
  // session has already set the screen.
  if (!live) return;
  try {
    morse::RunIWR(text, manager, session);
  } catch (...) {
    log::Line("Panic Error: " + ExceptionText(std::current_exception()));
    RunOnUIThread([&s, session] {
      if (s.Session != session) return;
      // The failed session's time is never added to the lifetime total; it
      // is settled here so that a later stop does not account it either.
      (void)SettlePlayTime();
      s.EchoHidden = false;
      s.PlayState = StateStopped;
      refreshUI(StateStopped);
      SetStatusLine(kEngineCrashedStatus);
      ReportSessionEnded();
    });
    return;
  }
  RunOnUIThread([&s, session] {
    // A newer session owns the screen and the stream flags.
    if (s.Session != session) return;
    s.EchoHidden = false;
    if (morse::StopRequested.load()) {
      s.PlayState = StateStopped;
      refreshUI(StateStopped);
    } else {
      lockPlayTime();
      s.PlayState = StateReady;
      refreshUI(StateReady);
    }
    ReportSessionEnded();
  });
}

void stopAudio() {
  AppState& s = State();
  morse::RequestStop();
  morse::Paused.store(false);
  s.StoppedSession = s.Session;
  lockPlayTime();
  s.EchoHidden = false;
  updateVisibility();
  s.PlayState = StateStopped;
  SetStatusLine(kStoppedStatus);
  refreshUI(StateStopped);
}

void lockPlayTime() {
  const std::optional<std::chrono::nanoseconds> played = SettlePlayTime();
  if (!played) return;
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(*played).count();
  config::UpdateSettings([seconds](config::UserSettings& live) {
    live.LifetimePlaySeconds = config::AddSaturating(live.LifetimePlaySeconds, seconds);
  });
  (void)config::SaveConfig();
}

}  // namespace kivo::app
