#include "app/shell/app_state.h"

#include <utility>

namespace kivo::app {
namespace {

std::function<Clock::time_point()>& ClockFunc() {
  static std::function<Clock::time_point()> now;
  return now;
}

}  // namespace

AppState& State() {
  // Never destroyed: abandoned workers may still touch it while the process
  // exits.
  static AppState* state = new AppState();
  return *state;
}

void ResetAppState() {
  AppState& s = State();
  s.PlayState = StateReady;
  s.EchoText.clear();
  s.EchoHidden = false;
  s.SuppressChange = false;
  s.LoadedFileName.clear();
  s.LastFileDir.clear();
  s.SessionStart = {};
  s.SessionSettings = {};
  s.PauseStart = {};
  s.LastPlayPress = {};
  s.PausedTotal = {};
  s.LockedPlayTime = {};
  {
    std::lock_guard<std::mutex> lock(s.PlayLock);
    ClearStartPending(s);
  }
  ResetSessionStats();
}

void ClearStartPending(AppState& s) {
  s.StartPending = false;
  s.CountdownOver.notify_all();
}

void WaitWhileStartPending() {
  AppState& s = State();
  std::unique_lock<std::mutex> lock(s.PlayLock);
  s.CountdownOver.wait(lock, [&s] { return !s.StartPending; });
}

void CountWordPlayed(const std::string& word, bool matched) {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.StatsLock);
  ++s.Stats.WordsPlayed;
  if (matched) {
    ++s.Stats.IWRMatches;
    ++s.Stats.IWRWordCounts[word];
  }
}

void CountSessionWordPlayed(uint64_t session, const std::string& word, bool matched) {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.StatsLock);
  if (session != s.CountedSession) return;
  ++s.Stats.WordsPlayed;
  if (matched) {
    ++s.Stats.IWRMatches;
    ++s.Stats.IWRWordCounts[word];
  }
}

void BeginSessionStats(uint64_t session) {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.StatsLock);
  s.Stats = SessionStats{};
  s.CountedSession = session;
}

void ResetSessionStats() {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.StatsLock);
  s.Stats = SessionStats{};
}

int64_t WordsPlayed() {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.StatsLock);
  return s.Stats.WordsPlayed;
}

SessionStats CopySessionStats() {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.StatsLock);
  return s.Stats;
}

Clock::time_point Now() {
  auto& f = ClockFunc();
  return f ? f() : Clock::now();
}

void SetClockForTest(std::function<Clock::time_point()> now) { ClockFunc() = std::move(now); }

std::chrono::nanoseconds ActivePlayTime(Clock::time_point now, Clock::time_point session_start,
                                        std::chrono::nanoseconds paused_total, bool paused,
                                        Clock::time_point pause_start) {
  std::chrono::nanoseconds played = (now - session_start) - paused_total;
  if (paused) played -= now - pause_start;
  return played;
}

}  // namespace kivo::app
