// The process-wide application state shared by the main screen, the key
// handler, playback control and the dialogs.
//
// One instance for the whole process (State()). Ownership, by group:
//   - UI thread only: PlayState, EchoText, EchoHidden, SuppressChange, the
//     play-time clocks, LoadedFileName, LastFileDir;
//   - guarded by PlayLock: StartPending (PlayLock also serialises the play,
//     pause and resume decisions; nothing holding it waits for the UI thread);
//   - guarded by StatsLock: the session counters, reached only through the
//     functions below, each holding the lock for one read, increment, reset
//     or copy;
//   - SessionWorkerLock: held by a session's worker from its start until it
//     returns, so that a new session's worker begins only after the previous
//     one has returned.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "config/settings.h"

namespace kivo::app {

enum PlayStateValue : int { StateReady, StatePlaying, StatePaused, StateStopped };

using Clock = std::chrono::steady_clock;

// The counters of the current session.
struct SessionStats {
  int64_t WordsPlayed = 0;
  int64_t IWRMatches = 0;
  std::map<std::string, int64_t> IWRWordCounts;
};

struct AppState {
  // UI thread only.
  PlayStateValue PlayState = StateReady;
  std::string EchoText;
  bool EchoHidden = false;
  bool SuppressChange = false;
  std::string LoadedFileName;
  std::string LastFileDir;

  // Play-time clocks; UI thread only. A default time point is the zero
  // time ("never").
  Clock::time_point SessionStart{};
  // The settings the session started with (its text was prepared and its
  // speed set from them): its history row records their speeds, not ones
  // saved while it was paused or after its last word.
  config::UserSettings SessionSettings;
  Clock::time_point PauseStart{};
  Clock::time_point LastPlayPress{};
  std::chrono::nanoseconds PausedTotal{0};
  std::chrono::nanoseconds LockedPlayTime{0};

  // Session numbers; UI thread only. Session is the newest session started
  // (or counting down), StoppedSession the newest one a stop has ended.
  // Engine reports carry their session's number; a report of a session older
  // than Session changes nothing.
  uint64_t Session = 0;
  uint64_t StoppedSession = 0;

  std::mutex PlayLock;
  bool StartPending = false;  // guarded by PlayLock
  // Notified whenever StartPending goes off (ClearStartPending).
  std::condition_variable CountdownOver;

  std::mutex StatsLock;
  SessionStats Stats;           // guarded by StatsLock
  uint64_t CountedSession = 0;  // guarded by StatsLock: whose words Stats counts

  std::mutex SessionWorkerLock;
};

// The one instance. Any thread (each member by its own rule above).
AppState& State();

// Puts every member back to its initial value. Tests only, with no worker
// running.
void ResetAppState();

// StartPending off, and every WaitWhileStartPending woken. The caller holds
// PlayLock. Any thread.
void ClearStartPending(AppState& s);

// Blocks until StartPending is off. Any thread but the UI thread (which may
// be the one that clears it).
void WaitWhileStartPending();

// The word counter installed as OnWordPlayed: one more word, and when
// `matched` one more recognition-list match and one more for `word` (taken
// as given). Any thread.
void CountWordPlayed(const std::string& word, bool matched);
// The engine's OnWordPlayed: CountWordPlayed when `session` is the session
// the counters count (BeginSessionStats), otherwise nothing. Any thread.
void CountSessionWordPlayed(uint64_t session, const std::string& word, bool matched);
// ResetSessionStats, and from now on count the words of `session` only.
// Any thread.
void BeginSessionStats(uint64_t session);
// WordsPlayed, IWRMatches and IWRWordCounts back to 0 and empty. Any thread.
void ResetSessionStats();
int64_t WordsPlayed();
SessionStats CopySessionStats();

// The clock playback control reads; tests may replace it (nullptr restores
// the steady clock). Set it only while no worker runs.
Clock::time_point Now();
void SetClockForTest(std::function<Clock::time_point()> now);

// The play time of a session: (now - session_start) - paused_total, less the
// running pause (now - pause_start) when `paused`.
std::chrono::nanoseconds ActivePlayTime(Clock::time_point now, Clock::time_point session_start,
                                        std::chrono::nanoseconds paused_total, bool paused,
                                        Clock::time_point pause_start);

}  // namespace kivo::app
