// Playback control on an in-memory main screen: the debounce, pause
// accounting into the lifetime total, whole sessions through the runner
// (without a sound device, so words are "played" at once), message
// framing with the stored defaults, the countdown, and the runner's crash
// guard.
#include "app/session/playback.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <type_traits>

#include "app/screens/global_keys.h"
#include "app/session/engine_hooks.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/shell/status_lines.h"
#include "config/settings.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/session_runner.h"
#include "tests/app/testing/ui_loop_test.h"
#include "tests/testing/standard_settings.h"
#include "ui/application.h"
#include "ui/memory_screen.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// StartPending, read under PlayLock.
bool PendingStart() {
  std::lock_guard<std::mutex> lock(State().PlayLock);
  return State().StartPending;
}

config::UserSettings PlainSettings() {
  config::UserSettings s = kivo::testing::Plain20();
  s.LifetimePlaySeconds = 1000;
  return s;
}

config::UserSettings DelayedSettings(int64_t start_delay) {
  config::UserSettings s = PlainSettings();
  s.StartDelay = start_delay;
  return s;
}

class PlaybackTest : public kivo::testing::UILoopTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kivo_playback_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    // Sessions that end are recorded in the practice history: keep it here.
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ResetAppState();
    config::ReplaceSettings(PlainSettings());
    morse::RebuildMorseTable(false, false, false, "", "");
    morse::StopRequested = false;
    morse::Paused = false;
    app_ = std::make_shared<ui::Application>();
    app_->SetScreen(std::make_shared<ui::MemoryScreen>(80, 24));
    BuildMainScreen(app_);
    InstallGlobalKeys(manager_);
    static bool hooks = (InstallEngineHooks(), true);
    (void)hooks;
  }
  void TearDown() override {
    StopLoop();
    // Only once the loop is gone: the end of a session reads the clock on
    // the UI thread.
    SetClockForTest(nullptr);
    fs::remove_all(root_);
  }

  std::string Status() {
    return OnUI([] { return Main().StatusLine->GetText(); });
  }
  bool WaitForStatus(const std::string& status) {
    return WaitFor([&] { return Main().StatusLine->GetText() == status; });
  }
  bool WaitForInput(const std::string& text) {
    return WaitFor([&] { return Main().InputArea->GetText() == text; });
  }
  // Fills the input box and presses Ctrl-P.
  void TypeAndPlay(const std::string& text) {
    OnUI([&] { SetInputText(text); });
    app_->InjectKey(ui::KeyEvent::Ctrl('p'));
  }
  void StopOnUI() {
    OnUI([] { stopAudio(); });
  }
  std::string SettingsFile() {
    std::ifstream in(root_ / "KIVO" / "kivo_config.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path root_;
  morse::IWRManager manager_;
};

TEST_F(PlaybackTest, DebounceAcceptsExactly250Milliseconds) {
  Clock::time_point t = Clock::time_point{} + 1000s;
  SetClockForTest([&t] { return t; });
  State().PlayState = StatePlaying;
  State().SessionStart = t;
  handlePlayPause(manager_);
  EXPECT_EQ(State().PlayState, StatePaused);
  EXPECT_TRUE(morse::Paused.load());
  EXPECT_EQ(Main().StatusLine->GetText(), kPausedStatus);
  t += 100ms;
  handlePlayPause(manager_);
  EXPECT_EQ(State().PlayState, StatePaused);
  t += 150ms;  // 250 ms after the accepted request
  handlePlayPause(manager_);
  EXPECT_EQ(State().PlayState, StatePlaying);
  EXPECT_FALSE(morse::Paused.load());
  EXPECT_EQ(State().PausedTotal, 250ms);
  // Requests during a countdown are ignored whatever the time.
  State().StartPending = true;
  t += 10s;
  handlePlayPause(manager_);
  EXPECT_EQ(State().PlayState, StatePlaying);
}

TEST_F(PlaybackTest, PlayTimeLeavesOutPausesAndIsAccountedOnce) {
  struct Case {
    const char* Name;
    std::chrono::seconds PauseAt, ResumeAt;  // ResumeAt 0: stopped while paused
    int64_t Added;
  };
  const Case cases[] = {
      {"60 s with a 10 s pause", 20s, 30s, 50},
      {"stopped 10 s into a pause", 50s, 0s, 50},
      {"no pause", 0s, 0s, 60},
  };
  for (const Case& c : cases) {
    ResetAppState();
    config::ReplaceSettings(PlainSettings());
    const Clock::time_point t0 = Clock::time_point{} + 5000s;
    Clock::time_point t = t0;
    SetClockForTest([&t] { return t; });
    State().PlayState = StatePlaying;
    State().SessionStart = t0;
    if (c.PauseAt > 0s) {
      t = t0 + c.PauseAt;
      handlePlayPause(manager_);
      if (c.ResumeAt > 0s) {
        t = t0 + c.ResumeAt;
        handlePlayPause(manager_);
      }
    }
    t = t0 + 60s + 900ms;  // whole seconds, truncated
    stopAudio();
    EXPECT_EQ(config::CurrentSettings().LifetimePlaySeconds, 1000 + c.Added) << c.Name;
    EXPECT_NE(SettingsFile().find("\"Lifetime_play_seconds\": " + std::to_string(1000 + c.Added)),
              std::string::npos)
        << c.Name;
    // The runner's STOP runs stopAudio again: nothing more is added.
    t += 30s;
    stopAudio();
    EXPECT_EQ(config::CurrentSettings().LifetimePlaySeconds, 1000 + c.Added) << c.Name;
  }
  // No session ever started: nothing to account.
  ResetAppState();
  config::ReplaceSettings(PlainSettings());
  lockPlayTime();
  EXPECT_EQ(config::CurrentSettings().LifetimePlaySeconds, 1000);
}

TEST_F(PlaybackTest, ASessionPlaysTheFramedTextAndEndsStopped) {
  config::UserSettings s = PlainSettings();
  s.StartMsg = true;
  s.StartMsgText = "  ";
  s.EndMsg = true;
  s.EndMsgText = "";
  s.Playprosigns = true;
  config::ReplaceSettings(s);
  morse::RebuildMorseTable(false, false, false, "", "");
  StartLoop();
  // A bracketed note is not sent; the end message is already there once.
  TypeAndPlay("cq [note] de test <ar>");
  ASSERT_TRUE(WaitForStatus(kStoppedStatus));
  // VVV <KA> CQ DE TEST <AR>: six words, each reported once.
  EXPECT_EQ(WordsPlayed(), 6);
  EXPECT_EQ(OnUI([] { return State().PlayState; }), StateStopped);
  EXPECT_EQ(config::CurrentSettings().StartMsgText, "VVV <KA>");
  EXPECT_EQ(config::CurrentSettings().EndMsgText, "<AR>");
  // The defaults were written by the session's save.
  EXPECT_NE(SettingsFile().find("\"start_msg_text\": \"VVV \\u003cKA\\u003e\""), std::string::npos)
      << SettingsFile();
  EXPECT_TRUE(
      OnUI([] { return Main().MenuBar->GetText().find("[white]ata-Stats") != std::string::npos; }));
}

TEST_F(PlaybackTest, TwoRequestsCloseTogetherStartOneSession) {
  StartLoop();
  TypeAndPlay("E E E");
  app_->InjectKey(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(WaitForStatus(kStoppedStatus));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(WordsPlayed(), 3);
  EXPECT_EQ(OnUI([] { return State().PlayState; }), StateStopped);
}

TEST_F(PlaybackTest, EchoReportsBuildTheEchoInTheInputBox) {
  StartLoop();
  const struct {
    const char* Text;
    int Index;
  } reports[] = {{"C", 0}, {"Q", 1}, {" ", -1}, {"[red]", 0}, {"D", 0}, {"E", 1}};
  const uint64_t session = OnUI([] { return State().Session; });
  for (const auto& r : reports) onCharPlayed(session, r.Text, r.Index);
  // A report of an earlier session is dropped.
  onCharPlayed(session - 1, "X", 0);
  EXPECT_EQ(OnUI([] { return Main().InputArea->GetText(); }), "CQ DE");
  OnUI([] { State().EchoHidden = true; });
  onCharPlayed(session, "<AR>", 0);
  EXPECT_EQ(OnUI([] { return Main().InputArea->GetText(); }), "**********");
  // The echo never counts as an edit.
  EXPECT_EQ(OnUI([] { return State().PlayState; }), StateReady);
}

TEST_F(PlaybackTest, CountdownShowsTheSecondsThenPlays) {
  config::ReplaceSettings(DelayedSettings(1));
  StartLoop();
  TypeAndPlay("E");
  ASSERT_TRUE(WaitForInput(CountdownText(1)));
  EXPECT_EQ(CountdownText(1), "\n\n\n     Starting in 1...");
  EXPECT_EQ(Status(), kPreparingStatus);
  EXPECT_TRUE(OnUI(PendingStart));
  ASSERT_TRUE(WaitForStatus(kStoppedStatus));
  EXPECT_EQ(WordsPlayed(), 1);
  EXPECT_FALSE(OnUI(PendingStart));
}

TEST_F(PlaybackTest, AStopDuringTheCountdownCancelsIt) {
  config::ReplaceSettings(DelayedSettings(2));
  StartLoop();
  TypeAndPlay("E");
  ASSERT_TRUE(WaitForInput(CountdownText(2)));
  // The file loader's stop.
  StopOnUI();
  ASSERT_TRUE(WaitFor([] { return !PendingStart(); }));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(WordsPlayed(), 0);
  EXPECT_EQ(OnUI([] { return State().PlayState; }), StateStopped);
}

TEST_F(PlaybackTest, AStopDuringALaterCountdownAddsNothing) {
  std::atomic<int64_t> offset{0};
  SetClockForTest([&offset] { return Clock::now() + std::chrono::seconds(offset.load()); });
  StartLoop();
  TypeAndPlay("E");
  ASSERT_TRUE(WaitForStatus(kStoppedStatus));
  const int64_t accounted = config::CurrentSettings().LifetimePlaySeconds;
  // An hour later a session with a countdown, stopped before it begins.
  offset = 3600;
  config::UserSettings s = DelayedSettings(2);
  s.LifetimePlaySeconds = accounted;
  config::ReplaceSettings(s);
  app_->InjectKey(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(WaitForInput(CountdownText(2)));
  StopOnUI();
  ASSERT_TRUE(WaitFor([] { return !PendingStart(); }));
  EXPECT_EQ(config::CurrentSettings().LifetimePlaySeconds, accounted);
}

TEST_F(PlaybackTest, LateReportsOfAnOlderSessionNeverChangeANewerOne) {
  StartLoop();
  TypeAndPlay("E");
  ASSERT_TRUE(WaitForStatus(kStoppedStatus));
  // The next session waits in its countdown; the first one's reports come
  // late: its "STOP", a word and an echo.
  config::ReplaceSettings(DelayedSettings(2));
  OnUI([] { State().LastPlayPress = {}; });
  TypeAndPlay("T");
  ASSERT_TRUE(WaitForInput(CountdownText(2)));
  const uint64_t session = OnUI([] { return State().Session; });
  onStatus(session - 1, morse::kStopStatus);
  CountSessionWordPlayed(session - 1, "E", false);
  onCharPlayed(session - 1, "E", 0);
  EXPECT_TRUE(OnUI(PendingStart));
  EXPECT_EQ(Status(), kPreparingStatus);
  EXPECT_EQ(WordsPlayed(), 0);
  // The newer session plays to its end.
  ASSERT_TRUE(WaitFor([] { return !PendingStart() && State().PlayState == StateStopped; }));
  EXPECT_EQ(WordsPlayed(), 1);
}

TEST_F(PlaybackTest, TheLateEndOfAStoppedSessionLeavesWhatTheUserTypedSinceAlone) {
  config::ReplaceSettings(DelayedSettings(2));
  StartLoop();
  TypeAndPlay("E");
  ASSERT_TRUE(WaitForInput(CountdownText(2)));
  const uint64_t session = OnUI([] { return State().Session; });
  StopOnUI();
  OnUI([] { SetInputText("NEW TEXT"); });
  // The stopped session's runner reports its end only now.
  onStatus(session, morse::kStopStatus);
  EXPECT_EQ(OnUI([] { return Main().InputArea->GetText(); }), "NEW TEXT");
  EXPECT_NE(Status(), kPlaybackCompleteStatus);
}

// The runner of a stopped session reports the rest of its word late (on a
// loaded machine after the user has already erased and typed): it corrects
// the echo the stop left in the box, but never what was typed since.
TEST_F(PlaybackTest, LateEchoOfAStoppedSessionNeverOverwritesWhatWasTypedSince) {
  config::ReplaceSettings(DelayedSettings(2));
  StartLoop();
  TypeAndPlay("PA");
  ASSERT_TRUE(WaitForInput(CountdownText(2)));
  const uint64_t session = OnUI([] { return State().Session; });
  onCharPlayed(session, "P", 0);
  onCharPlayed(session, "A", 1);
  StopOnUI();
  auto box = [this] { return OnUI([] { return Main().InputArea->GetText(); }); };
  ASSERT_EQ(box(), "PA");
  onCharCut(session, "A", 1);
  EXPECT_EQ(box(), "P");
  app_->InjectKey(ui::KeyEvent::Ctrl('e'));
  ASSERT_TRUE(WaitForInput(""));
  OnUI([] { SetInputText("PARIS PARIS"); });
  onCharPlayed(session, "E", 0);
  onCharCut(session, "E", 0);
  EXPECT_EQ(box(), "PARIS PARIS");
}

TEST_F(PlaybackTest, StopThenPlayAtOnceStartsTheNewSessionAfterTheOldWorkerReturned) {
  StartLoop();
  // The previous session's worker is still on its way out.
  std::unique_lock<std::mutex> old_worker(State().SessionWorkerLock);
  for (const PlayStateValue before : {StatePlaying, StatePaused}) {
    OnUI([&] {
      // One key burst: stop, then play.
      State().PlayState = before;
      stopAudio();
      State().LastPlayPress = {};
      SetInputText("E");
      handlePlayPause(manager_);
    });
  }
  // Until it has returned, the old runner keeps seeing its stop.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(morse::StopRequested.load());
  EXPECT_EQ(WordsPlayed(), 0);
  old_worker.unlock();
  // Only the newest session plays; the one replaced at once never starts.
  ASSERT_TRUE(WaitFor([] { return WordsPlayed() == 1 && State().PlayState == StateStopped; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(WordsPlayed(), 1);
}

TEST_F(PlaybackTest, EraseWhilePausedEndsTheSessionForGood) {
  StartLoop();
  // A paused session whose worker has not yet seen the stop.
  std::unique_lock<std::mutex> worker(State().SessionWorkerLock);
  OnUI([&] {
    SetInputText("E T");
    handlePlayPause(manager_);
    handlePlayPause(manager_);  // within the debounce: ignored
  });
  OnUI([] {
    State().LastPlayPress = {};
    State().PlayState = StatePaused;
    morse::Paused.store(true);
    Erase();
  });
  EXPECT_FALSE(morse::Paused.load());
  EXPECT_TRUE(morse::StopRequested.load());
  worker.unlock();
  std::this_thread::sleep_for(100ms);
  // The erased session never plays and the box stays empty.
  EXPECT_EQ(WordsPlayed(), 0);
  EXPECT_EQ(OnUI([] { return Main().InputArea->GetText(); }), "");
  const PlayStateValue after = OnUI([] { return State().PlayState; });
  EXPECT_TRUE(after == StateReady || after == StateStopped) << after;
}

TEST_F(PlaybackTest, ARunnerFailureShowsEngineCrashed) {
  config::UserSettings s = PlainSettings();
  s.UseStandard = false;  // no timing mode: the runner throws
  config::ReplaceSettings(s);
  StartLoop();
  TypeAndPlay("E");
  ASSERT_TRUE(WaitForStatus(kEngineCrashedStatus));
  EXPECT_EQ(OnUI([] { return State().PlayState; }), StateStopped);
  EXPECT_EQ(config::CurrentSettings().LifetimePlaySeconds, 1000);
  // Nor does a later stop (a file load stops, too) account it an hour on.
  std::atomic<int64_t> offset{3600};
  SetClockForTest([&offset] { return Clock::now() + std::chrono::seconds(offset.load()); });
  StopOnUI();
  EXPECT_EQ(config::CurrentSettings().LifetimePlaySeconds, 1000);
  // The program stays usable: the next request is taken.
  config::ReplaceSettings(PlainSettings());
  std::this_thread::sleep_for(300ms);
  app_->InjectKey(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(WaitForStatus(kStoppedStatus));
}

}  // namespace
}  // namespace kivo::app
