// The training pages on an in-memory screen with the event loop on a thread
// of its own: whole sessions through the runner (without a sound device, so
// they play at once), scoring, and the rows they leave in a real history
// file.
#include "app/training/copy_practice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <type_traits>

#include "app/screens/global_keys.h"
#include "app/screens/main_screen.h"
#include "app/screens/screen_openers.h"
#include "app/session/app_state.h"
#include "app/session/engine_hooks.h"
#include "app/training/history_access.h"
#include "config/settings.h"
#include "history/history_store.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "tests/morse/testing/fake_audio_device.h"
#include "ui/application.h"
#include "ui/memory_screen.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

config::UserSettings PlainSettings(int64_t startDelay = 0) {
  config::UserSettings s;
  s.UseStandard = true;
  s.CharacterSpeed = 60;
  s.EffectiveSpeed = 60;
  s.Tone = 600;
  s.IWRSpeed = 30;
  s.IWRTone = 700;
  s.RepeatLimit = 3;
  s.StartDelay = startDelay;
  return s;
}

class CopyPracticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kivo_copy_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ResetAppState();
    ResetHistoryForTesting();
    config::ReplaceSettings(PlainSettings());
    morse::RebuildMorseTable(false, false, false, "", "");
    morse::testing::InstalledFakeDevice();
    morse::StopRequested = false;
    morse::Paused = false;
    screen_ = std::make_shared<ui::MemoryScreen>(80, 24);
    app_ = std::make_shared<ui::Application>();
    app_->SetScreen(screen_);
    BuildMainScreen(app_);
    InstallGlobalKeys(manager_);
    Openers().showTraining = showTraining;
    static bool hooks = (InstallEngineHooks(), true);
    (void)hooks;
  }
  void TearDown() override {
    if (ui_.joinable()) {
      app_->Stop();
      ui_.join();
    }
    Openers() = ScreenOpeners{};
    ResetHistoryForTesting();
    fs::remove_all(root_);
  }
  void StartLoop() {
    ui_ = std::thread([this] { (void)app_->Run(); });
    while (!app_->PostAndWait([] {})) std::this_thread::sleep_for(1ms);
  }
  template <typename F>
  auto OnUI(F f) {
    if constexpr (std::is_void_v<decltype(f())>) {
      EXPECT_TRUE(app_->PostAndWait(f));
    } else {
      decltype(f()) result{};
      EXPECT_TRUE(app_->PostAndWait([&] { result = f(); }));
      return result;
    }
  }
  template <typename P>
  bool WaitFor(P pred) {
    for (int i = 0; i < 500; ++i) {
      if (OnUI([&] { return pred(); })) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // The echo reports what sounds as it sounds, so sessions whose text is
  // scored play in real time.
  void RealTime() {
    morse::testing::InstalledFakeDevice().SetMode(morse::testing::FakeAudioDevice::Mode::RealTime);
  }
  void Key(const ui::KeyEvent& e) { app_->InjectKey(e); }
  void Key(ui::Key k) { Key(ui::KeyEvent::Special(k)); }
  void Type(const std::string& text) {
    for (char c : text) Key(ui::KeyEvent::Rune(static_cast<unsigned char>(c)));
  }
  std::string Front() {
    return OnUI([] { return Main().MainPages->FrontPageName(); });
  }
  // The whole screen as drawn now, one line per row.
  std::string ScreenText() {
    return OnUI([this] {
      app_->Draw();
      std::string text;
      for (int y = 0; y < screen_->Height(); ++y) text += screen_->Line(y) + "\n";
      return text;
    });
  }
  bool ScreenShows(const std::string& text) {
    return WaitFor([&] {
      app_->Draw();
      for (int y = 0; y < screen_->Height(); ++y) {
        if (screen_->Line(y).find(text) != std::string::npos) return true;
      }
      return false;
    });
  }
  std::string DbPath() const { return (root_ / "data" / "KIVO" / "kivo_history.db").string(); }
  std::vector<history::HistoryStore::SessionRow> Sessions() {
    history::HistoryStore store;
    std::vector<history::HistoryStore::SessionRow> rows;
    EXPECT_TRUE(store.Open(DbPath(), {.read_only = true}).ok());
    EXPECT_TRUE(store.Sessions(&rows).ok());
    return rows;
  }

  fs::path root_;
  std::shared_ptr<ui::MemoryScreen> screen_;
  std::shared_ptr<ui::Application> app_;
  std::thread ui_;
  morse::IWRManager manager_;
};

TEST_F(CopyPracticeTest, TrainingPageListsItsEntriesAndEscReturns) {
  StartLoop();
  Key(ui::Key::kF2);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
  const std::string text = ScreenText();
  EXPECT_NE(text.find("Training"), std::string::npos) << text;
  EXPECT_NE(text.find("c  Copy the input text (needs text in the input box)"), std::string::npos)
      << text;
  EXPECT_NE(text.find("p  Progress"), std::string::npos) << text;
  // The shortcut in green, as in the main menu.
  OnUI([this] {
    app_->Draw();
    for (int y = 0; y < screen_->Height(); ++y) {
      const size_t at = screen_->Line(y).find("c  Copy");
      if (at != std::string::npos) {
        EXPECT_EQ(screen_->StyleAt(static_cast<int>(at), y).fg, ui::Color::Hex(0x00FF00));
      }
    }
  });
  // Without text in the input box, c does nothing.
  Type("c");
  EXPECT_EQ(Front(), kTrainingPage);
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == "main"; }));
  EXPECT_TRUE(OnUI([this] { return app_->GetFocus() == Main().InputArea.get(); }));
}

TEST_F(CopyPracticeTest, F2OnlyFromReadyOrStopped) {
  StartLoop();
  OnUI([] { State().PlayState = StatePaused; });
  Key(ui::Key::kF2);
  OnUI([] {});
  EXPECT_EQ(Front(), "main");
  OnUI([] { State().PlayState = StateStopped; });
  Key(ui::Key::kF2);
  EXPECT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
}

TEST_F(CopyPracticeTest, CopyIsScoredAgainstWhatWasSoundedAndRecorded) {
  RealTime();
  StartLoop();
  OnUI([] { SetInputText("paris paris"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }));
  ASSERT_TRUE(ScreenShows("Complete"));
  // No echo: the sent text is nowhere on the copy page.
  EXPECT_EQ(ScreenText().find("PARIS"), std::string::npos);
  Type("paris parss");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
  EXPECT_TRUE(ScreenShows("Characters: 90% (1 errors in 10)"));
  EXPECT_TRUE(ScreenShows("Words: 50% (1 of 2)"));
  EXPECT_TRUE(ScreenShows("Most missed or confused: I copied as S 1"));
  // The input box keeps its text for the next try.
  EXPECT_EQ(OnUI([] { return InputText(); }), "paris paris");

  const auto rows = Sessions();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].record.kind, "copy");
  ASSERT_TRUE(rows[0].record.copy.has_value());
  EXPECT_EQ(rows[0].record.copy->chars_sent, 10);
  EXPECT_EQ(rows[0].record.copy->char_errors, 1);
  EXPECT_EQ(rows[0].record.copy->words_sent, 2);
  EXPECT_EQ(rows[0].record.copy->words_correct, 1);
  EXPECT_EQ(rows[0].record.character_wpm, 60);

  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
}

TEST_F(CopyPracticeTest, ThePlayedTextIsTheFramedOneInItsOrder) {
  config::UserSettings s = PlainSettings();
  s.StartMsg = true;
  s.StartMsgText = "VVV";
  config::ReplaceSettings(s);
  RealTime();
  StartLoop();
  OnUI([] { SetInputText("cq"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(ScreenShows("Complete"));
  Type("vvv cq");
  Key(ui::Key::kEnter);
  EXPECT_TRUE(ScreenShows("Characters: 100% (0 errors in 5)"));
}

// Ctrl-P pauses and resumes, Ctrl-S stops early and only what was sent so
// far is scored.
TEST_F(CopyPracticeTest, PauseResumeAndAnEarlyStop) {
  RealTime();
  StartLoop();
  OnUI([] { SetInputText("paris paris paris paris paris paris paris paris"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(ScreenShows("Playing"));
  std::this_thread::sleep_for(300ms);  // past the debounce of the start
  Key(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(ScreenShows("Paused"));
  std::this_thread::sleep_for(300ms);
  Key(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(ScreenShows("Playing"));
  Key(ui::KeyEvent::Ctrl('s'));
  ASSERT_TRUE(ScreenShows("Stopped"));
  // Typing goes on after the end; Enter then scores.
  Type("paris");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
  const auto rows = Sessions();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_TRUE(rows[0].record.copy.has_value());
  EXPECT_GT(rows[0].record.copy->chars_sent, 0);
  EXPECT_LT(rows[0].record.copy->chars_sent, 40);
  EXPECT_EQ(OnUI([] { return InputText(); }), "paris paris paris paris paris paris paris paris");
}

TEST_F(CopyPracticeTest, AHistoryFailureReachesTheStatusLineOnce) {
  fs::create_directories(root_ / "data");
  std::ofstream(root_ / "data" / "KIVO") << "not a folder";
  const history::SessionRecord r{"2026-12-25T10:00:00Z", 1, "play", 20, 20, std::nullopt};
  EXPECT_FALSE(RecordInHistory(r).ok());
  EXPECT_NE(Main().StatusLine->GetText().find("history not saved"), std::string::npos);
  SetStatusLine(" [#00FF00]Ready");
  EXPECT_FALSE(RecordInHistory(r).ok());
  EXPECT_EQ(Main().StatusLine->GetText(), " [#00FF00]Ready");
}

TEST_F(CopyPracticeTest, PlainSessionIsRecordedWithoutCopyColumns) {
  StartLoop();
  OnUI([] { SetInputText("e e"); });
  Key(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(WaitFor([this] { return fs::exists(DbPath()); }));
  std::vector<history::HistoryStore::SessionRow> rows;
  ASSERT_TRUE(WaitFor([&] {
    rows = Sessions();
    return rows.size() == 1;
  }));
  EXPECT_EQ(rows[0].record.kind, "play");
  EXPECT_FALSE(rows[0].record.copy.has_value());
}

TEST_F(CopyPracticeTest, EscDuringTheCountdownLeavesWithoutScoring) {
  config::ReplaceSettings(PlainSettings(2));
  StartLoop();
  OnUI([] { SetInputText("e"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(ScreenShows("Preparing to Play"));
  Type("x");
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
  // The input box gets its text back, even past a last countdown second.
  EXPECT_TRUE(WaitFor([] { return InputText() == "e"; }));
  std::this_thread::sleep_for(2500ms);  // the countdown would have ended by now
  EXPECT_EQ(OnUI([] { return State().PlayState; }), StateReady);
  EXPECT_EQ(OnUI([] { return InputText(); }), "e");
  EXPECT_FALSE(fs::exists(DbPath()) && !Sessions().empty());
}

TEST_F(CopyPracticeTest, AHistoryThatCannotBeWrittenNeverStopsPractice) {
  // The folder for the database is taken by a file.
  fs::create_directories(root_ / "data");
  std::ofstream(root_ / "data" / "KIVO") << "not a folder";
  StartLoop();
  OnUI([] { SetInputText("e"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(ScreenShows("Complete"));
  Type("e");
  Key(ui::Key::kEnter);
  EXPECT_TRUE(ScreenShows("Characters: 100% (0 errors in 1)"));
  const std::string status = OnUI([] { return Main().StatusLine->GetText(); });
  EXPECT_NE(status.find("history not saved"), std::string::npos) << status;
}

TEST_F(CopyPracticeTest, ProgressPageShowsTheHistory) {
  {
    fs::create_directories(root_ / "data" / "KIVO");
    history::HistoryStore store;
    ASSERT_TRUE(store.Open(DbPath()).ok());
    history::SessionRecord r{history::UtcNow(),
                             120,
                             "copy",
                             20,
                             20,
                             history::CopyResult{10, 4, 2, 0, {{"H", 10, 6}}, {}}};
    ASSERT_TRUE(store.RecordSession(r).ok());
  }
  StartLoop();
  Key(ui::Key::kF2);
  Type("p");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kProgressPage; }));
  EXPECT_TRUE(ScreenShows("60%  6 of 10"));
  EXPECT_TRUE(ScreenShows("Not sent in the last 30 days:"));
  EXPECT_TRUE(ScreenShows("Today:     1 session, 2 min"));
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
}

}  // namespace
}  // namespace kivo::app
