// The training pages on an in-memory screen with the event loop on a thread
// of its own: whole sessions through the runner (without a sound device, so
// they play at once), scoring, and the rows they leave in a real history
// file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <type_traits>

#include "app/screens/global_keys.h"
#include "app/screens/screen_openers.h"
#include "app/session/engine_hooks.h"
#include "app/session/session_tap.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/training/copy_page.h"
#include "app/training/copy_result_page.h"
#include "app/training/copy_session.h"
#include "app/training/history_access.h"
#include "app/training/practice_forms.h"
#include "app/training/progress_page.h"
#include "app/training/training_page.h"
#include "config/settings.h"
#include "history/history_store.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "practice/weak_chars.h"
#include "tests/app/testing/ui_loop_test.h"
#include "tests/morse/testing/fake_audio_device.h"
#include "tests/testing/standard_settings.h"
#include "ui/application.h"
#include "ui/drop_down.h"
#include "ui/memory_screen.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

config::UserSettings PlainSettings(int64_t start_delay = 0) {
  config::UserSettings s = kivo::testing::Plain20();
  s.CharacterSpeed = 60;
  s.EffectiveSpeed = 60;
  s.StartDelay = start_delay;
  return s;
}

class CopyPracticeTest : public kivo::testing::UILoopTest {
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
    InstallSessionTap();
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
    // A session that a test left returning (Esc leaves while its runner
    // still returns) ends before the loop and, at exit, the statics it uses.
    morse::StopRequested = true;
    { std::lock_guard<std::mutex> returned(State().SessionWorkerLock); }
    StopLoop();
    Openers() = ScreenOpeners{};
    ResetHistoryForTesting();
    fs::remove_all(root_);
  }
  // The echo reports what sounds as it sounds, so sessions whose text is
  // scored play in real time.
  void RealTime() {
    morse::testing::InstalledFakeDevice().SetMode(morse::testing::FakeAudioDevice::Mode::RealTime);
  }
  void Key(const ui::KeyEvent& e) { app_->InjectKey(e); }
  void Key(ui::Key k) { Key(ui::KeyEvent::Special(k)); }
  void Type(const std::string& text) {
    for (char c : text) Key(ui::KeyEvent::OfRune(static_cast<unsigned char>(c)));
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
    EXPECT_TRUE(store.Open(DbPath(), {.ReadOnly = true}).ok());
    EXPECT_TRUE(store.Sessions(&rows).ok());
    return rows;
  }

  fs::path root_;
  std::shared_ptr<ui::MemoryScreen> screen_;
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
        EXPECT_EQ(screen_->StyleAt(static_cast<int>(at), y).Fg, ui::Color::Hex(0x00FF00));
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

// Esc on an open drop-down list of a training form closes only the list,
// as in the dialogs; the next Esc leaves the form.
TEST_F(CopyPracticeTest, EscOnAnOpenListOfATrainingFormClosesOnlyTheList) {
  StartLoop();
  Key(ui::Key::kF2);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
  Type("i");
  ASSERT_TRUE(WaitFor([this] { return dynamic_cast<ui::DropDown*>(app_->GetFocus()) != nullptr; }));
  const std::string form = Front();
  Key(ui::Key::kEnter);
  auto open = [this] {
    return OnUI([this] {
      auto* list = dynamic_cast<ui::DropDown*>(app_->GetFocus());
      return list != nullptr && list->IsOpen();
    });
  };
  ASSERT_TRUE(open());
  Key(ui::Key::kEscape);
  EXPECT_FALSE(open());
  EXPECT_EQ(Front(), form);
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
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
  EXPECT_TRUE(ScreenShows("Characters: 90% (1 error in 10)"));
  EXPECT_TRUE(ScreenShows("Words: 50% (1 of 2)"));
  EXPECT_TRUE(ScreenShows("Most missed or confused: I copied as S 1"));
  // The input box keeps its text for the next try.
  EXPECT_EQ(OnUI([] { return InputText(); }), "paris paris");

  const auto rows = Sessions();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Record.Kind, "copy");
  ASSERT_TRUE(rows[0].Record.Copy.has_value());
  EXPECT_EQ(rows[0].Record.Copy->CharsSent, 10);
  EXPECT_EQ(rows[0].Record.Copy->CharErrors, 1);
  EXPECT_EQ(rows[0].Record.Copy->WordsSent, 2);
  EXPECT_EQ(rows[0].Record.Copy->WordsCorrect, 1);
  EXPECT_EQ(rows[0].Record.CharacterWpm, 60);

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
  // Counts what the session sounds, so that the test pauses and stops once
  // something has sounded however slowly a loaded machine plays.
  auto sounded = std::make_shared<std::atomic<int>>(0);
  SetSessionTap({[sounded](const std::string& token, int index) {
                   ++*sounded;
                   return TapSounded(token, index);
                 },
                 TapCut, TapSessionEnded});
  StartLoop();
  OnUI([] { SetInputText("paris paris paris paris paris paris paris paris"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(ScreenShows("Playing"));
  std::this_thread::sleep_for(300ms);  // past the debounce of the start
  ASSERT_TRUE(WaitFor([&] { return *sounded > 0; }));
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
  ASSERT_TRUE(rows[0].Record.Copy.has_value());
  EXPECT_GT(rows[0].Record.Copy->CharsSent, 0);
  EXPECT_LT(rows[0].Record.Copy->CharsSent, 40);
  EXPECT_EQ(OnUI([] { return InputText(); }), "paris paris paris paris paris paris paris paris");
}

// A stop in the middle of a character takes it back: what the session
// keeps, the score and the stored rows never count it as sent. At 5 wpm a
// 0 sounds for 4.5 s, so a stop 1.5 s into the session lands inside it.
TEST_F(CopyPracticeTest, ACharacterCutByAStopIsNotSent) {
  config::UserSettings slow = PlainSettings();
  slow.CharacterSpeed = slow.EffectiveSpeed = 5;
  config::ReplaceSettings(slow);
  RealTime();
  StartLoop();
  OnUI([] { SetInputText("0 0"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(ScreenShows("Playing"));
  std::this_thread::sleep_for(1500ms);
  Key(ui::KeyEvent::Ctrl('s'));
  std::optional<std::string> sounded;
  ASSERT_TRUE(WaitFor([&] { return (sounded = FinishedCopyText()).has_value(); }));
  EXPECT_EQ(*sounded, "");
  Type("0");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
  const auto rows = Sessions();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_TRUE(rows[0].Record.Copy.has_value());
  EXPECT_EQ(rows[0].Record.Copy->CharsSent, 0);
  history::HistoryStore store;
  ASSERT_TRUE(store.Open(DbPath(), {.ReadOnly = true}).ok());
  std::vector<history::CharAccuracy> chars;
  ASSERT_TRUE(store.CharAccuracyLast30Days(history::UtcNow(), &chars).ok());
  EXPECT_TRUE(chars.empty()) << chars.size();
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

TEST_F(CopyPracticeTest, TheRowHasTheSpeedPlayedNotOneSetWhilePaused) {
  RealTime();
  StartLoop();
  OnUI([] { SetInputText("paris paris paris paris paris paris paris paris"); });
  Key(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(ScreenShows("Playing"));
  std::this_thread::sleep_for(300ms);  // past the debounce of the start
  Key(ui::KeyEvent::Ctrl('p'));
  ASSERT_TRUE(ScreenShows("Paused"));
  // A new speed saved while paused, then a stop before another word plays.
  config::UpdateSettings([](config::UserSettings& s) {
    s.UseStandard = false;
    s.UseFarnsworth = true;
    s.CharacterSpeed = 15;
    s.EffectiveSpeed = 10;
  });
  Key(ui::KeyEvent::Ctrl('s'));
  ASSERT_TRUE(ScreenShows("Stopped"));
  std::vector<history::HistoryStore::SessionRow> rows;
  ASSERT_TRUE(WaitFor([&] {
    rows = fs::exists(DbPath()) ? Sessions() : rows;
    return rows.size() == 1;
  }));
  EXPECT_EQ(rows[0].Record.Kind, "play");
  EXPECT_EQ(rows[0].Record.CharacterWpm, 60);
  EXPECT_EQ(rows[0].Record.EffectiveWpm, 60);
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
  EXPECT_EQ(rows[0].Record.Kind, "play");
  EXPECT_FALSE(rows[0].Record.Copy.has_value());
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
  // Scored, so it plays in real time: on the fast device the session could
  // end before the echo had reported the one letter it sounded.
  RealTime();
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
  EXPECT_TRUE(ScreenShows("Characters: 100% (0 errors in 1)")) << ScreenText();
  const std::string status = OnUI([] { return Main().StatusLine->GetText(); });
  EXPECT_NE(status.find("history not saved"), std::string::npos) << status;
}

// The copy box takes four times the text and 1000 characters more; a paste
// beyond is cut with a word on the status line, and the line breaks in it
// are text: they never score the copy.
TEST_F(CopyPracticeTest, ThePasteIntoTheCopyBoxIsBoundedAndNeverScores) {
  StartLoop();
  OnUI([] { SetInputText("paris paris"); });
  Key(ui::Key::kF2);
  Type("c");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }));
  ASSERT_TRUE(ScreenShows("Complete"));
  Key(ui::KeyEvent::Paste("paris\n" + std::string(1500, 'x') + "\n\nparis\n"));
  ASSERT_TRUE(ScreenShows("cut at 1044 characters"));
  EXPECT_EQ(Front(), kCopyPage);
  const std::string copied = OnUI([] {
    auto* box = dynamic_cast<ui::TextArea*>(Main().MainApp->GetFocus());
    return box != nullptr ? box->GetText() : std::string();
  });
  EXPECT_EQ(copied.size(), 4u * 11 + 1000);
  EXPECT_EQ(copied.substr(0, 7), "paris\nx");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
}

// 50 sessions at 80x24: the first screen holds every panel and the eight
// worst characters; `c` opens the whole table (it scrolls, and says so),
// and a character typed there shows its weeks.
TEST_F(CopyPracticeTest, ProgressPageFitsTheFirstScreen) {
  {
    fs::create_directories(root_ / "data" / "KIVO");
    history::HistoryStore store;
    ASSERT_TRUE(store.Open(DbPath()).ok());
    std::vector<history::CharStat> chars;
    for (int c = 0; c < 26; ++c)
      chars.push_back({std::string(1, static_cast<char>('A' + c)), 10, c % 10});
    for (int i = 0; i < 50; ++i) {
      history::SessionRecord r{
          history::UtcNow(), 120, "copy", 20, 20, history::CopyResult{260, 40, 52, 30, chars, {}}};
      ASSERT_TRUE(store.RecordSession(r).ok());
    }
    ASSERT_TRUE(store.Close().ok());
  }
  StartLoop();
  Key(ui::Key::kF2);
  Type("p");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kProgressPage; }));
  ASSERT_TRUE(ScreenShows("Worst characters"));
  const std::string first = ScreenText();
  for (const char* part : {"Today:     50 sessions, 100 min", "This week: 50 sessions",
                           "All time:  50 sessions", "Minutes per day", "most 100 min",
                           "Last 30 copy sessions", "Score", "Speed", " A     ", " K     "}) {
    EXPECT_NE(first.find(part), std::string::npos) << part << "\n" << first;
  }
  // Eight worst (0 of 10: A, K, U; 1 of 10: B, L, V; 2 of 10: C, M), no more.
  EXPECT_NE(first.find(" M     "), std::string::npos) << first;
  EXPECT_EQ(first.find(" W     "), std::string::npos) << first;
  EXPECT_EQ(first.find("\u25BC"), std::string::npos) << first;
  Type("c");
  ASSERT_TRUE(ScreenShows("Characters, last 30 days"));
  EXPECT_TRUE(ScreenShows("\u25BC"));
  Type("h");
  EXPECT_TRUE(ScreenShows("H per week, last 12 weeks"));
  EXPECT_TRUE(ScreenShows("this week 70%"));
  Key(ui::Key::kEscape);
  ASSERT_TRUE(ScreenShows("Worst characters"));
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
}

// A resized terminal lays the page out again for the new size: more worst
// characters and sessions on a large screen, back to eight on 80x24, and
// the character table in front stays where it was.
TEST_F(CopyPracticeTest, ProgressPageLaysOutAgainOnResize) {
  {
    fs::create_directories(root_ / "data" / "KIVO");
    history::HistoryStore store;
    ASSERT_TRUE(store.Open(DbPath()).ok());
    std::vector<history::CharStat> chars;
    for (int c = 0; c < 26; ++c)
      chars.push_back({std::string(1, static_cast<char>('A' + c)), 10, c % 10});
    for (int i = 0; i < 40; ++i) {
      history::SessionRecord r{
          history::UtcNow(), 120, "copy", 20, 20, history::CopyResult{260, 40, 52, 30, chars, {}}};
      ASSERT_TRUE(store.RecordSession(r).ok());
    }
    ASSERT_TRUE(store.Close().ok());
  }
  StartLoop();
  Key(ui::Key::kF2);
  Type("p");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kProgressPage; }));
  ASSERT_TRUE(ScreenShows("Worst characters"));
  std::string text = ScreenText();
  EXPECT_NE(text.find("Last 30 copy sessions"), std::string::npos) << text;
  EXPECT_EQ(text.find(" W     "), std::string::npos) << text;

  OnUI([this] { screen_->Resize(132, 40); });
  ASSERT_TRUE(ScreenShows("Last 40 copy sessions"));
  ASSERT_TRUE(ScreenShows(" W     "));  // 24 rows of characters now
  text = ScreenText();
  EXPECT_NE(text.find("Worst characters"), std::string::npos) << text;

  OnUI([this] { screen_->Resize(80, 24); });
  ASSERT_TRUE(ScreenShows("Last 30 copy sessions"));
  text = ScreenText();
  EXPECT_EQ(text.find(" W     "), std::string::npos) << text;
  EXPECT_EQ(text.find("\u25BC"), std::string::npos) << text;

  // At 60x20 the first screen fits too: fewer worst characters, no mark.
  OnUI([this] { screen_->Resize(60, 20); });
  EXPECT_TRUE(WaitFor([this] {
    app_->Draw();
    return screen_->AllText().find("\u25BC") == std::string::npos;
  })) << ScreenText();
  EXPECT_NE(ScreenText().find("Worst characters"), std::string::npos);
  OnUI([this] { screen_->Resize(80, 24); });

  // The character table stays in front through a resize, and Esc shows the
  // first screen laid out for the size it has then.
  Type("c");
  ASSERT_TRUE(ScreenShows("Characters, last 30 days"));
  OnUI([this] { screen_->Resize(132, 40); });
  Type("h");
  ASSERT_TRUE(ScreenShows("H per week, last 12 weeks"));
  text = ScreenText();
  EXPECT_NE(text.find("Characters, last 30 days"), std::string::npos) << text;
  Key(ui::Key::kEscape);
  ASSERT_TRUE(ScreenShows("Last 40 copy sessions"));
}

// A history that cannot be read says so on the page, instead of looking
// like no practice at all.
TEST_F(CopyPracticeTest, ProgressPageSaysWhenTheHistoryCannotBeRead) {
  fs::create_directories(root_ / "data" / "KIVO");
  {
    history::Database db;
    ASSERT_TRUE(history::Database::Open(DbPath(), false, &db).ok());
    ASSERT_TRUE(db.Exec("PRAGMA user_version = 99").ok());
  }
  StartLoop();
  Key(ui::Key::kF2);
  Type("p");
  ASSERT_TRUE(ScreenShows("could not be read"));
  const std::string text = ScreenText();
  EXPECT_NE(text.find("newer"), std::string::npos) << text;
  EXPECT_EQ(text.find("No copy practice"), std::string::npos) << text;
}

// The practice sources: each entry with its green shortcut, its form, and
// the session recorded under its kind.
class PracticeFormTest : public CopyPracticeTest {
 protected:
  void OpenForm(const std::string& key) {
    Key(ui::Key::kF2);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
    Type(key);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kPracticeFormPage; }));
  }
  // Replaces the text of the focused field.
  void Retype(const std::string& text) {
    for (int i = 0; i < 8; ++i) Key(ui::Key::kBackspace);
    Type(text);
  }
  // Waits for the copy page's session to be over (stopping it with Ctrl-S
  // once something has sounded when `stop`) and returns what it sounded.
  std::string SoundedText(bool stop) {
    EXPECT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }));
    std::optional<std::string> sounded;
    for (int i = 0; i < 3000 && !sounded; ++i) {
      sounded = OnUI([] { return FinishedCopyText(); });
      if (stop && !sounded && i == 0) {
        EXPECT_TRUE(ScreenShows("Playing"));
        std::this_thread::sleep_for(400ms);  // a few characters at 60 wpm
        Key(ui::KeyEvent::Ctrl('s'));
      }
      if (!sounded) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(sounded.has_value());
    return sounded.value_or("");
  }
};

TEST_F(PracticeFormTest, TrainingPageListsThePracticeSourcesWithGreenKeys) {
  StartLoop();
  Key(ui::Key::kF2);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
  for (const char* line :
       {"k  Koch lesson  (lesson 1, not practised yet)", "w  Weak characters", "s  Callsigns",
        "q  QSO", "o  Common words", "a  Abbreviations and Q codes", "p  Progress"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ScreenShows(line)) << ScreenText();
    OnUI([&] {
      app_->Draw();
      for (int y = 0; y < screen_->Height(); ++y) {
        const size_t at = screen_->Line(y).find(line);
        if (at == std::string::npos) continue;
        EXPECT_EQ(screen_->StyleAt(static_cast<int>(at), y).Fg, ui::Color::Hex(0x00FF00));
        EXPECT_EQ(screen_->StyleAt(static_cast<int>(at) + 3, y).Fg, ui::Color::Hex(0xFFFFFF));
      }
    });
  }
}

// A faulty field keeps the form open with the field's message; Esc goes
// back to the training page.
TEST_F(PracticeFormTest, FaultyFieldsAreNamedOnTheForm) {
  struct Case {
    std::string Key;
    int Tabs;  // to the field
    std::string Text;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"k", 0, "41", "Lesson must be a whole number from 1 to 40"},
      {"k", 1, "61", "Minutes must be a number from 0.5 to 60"},
      {"k", 2, "6", "Group length must be 5 or random"},
      {"s", 0, "0", "Count must be a whole number from 1 to 500"},
      {"o", 0, "x", "Count must be a whole number from 1 to 500"},
      {"a", 0, "501", "Count must be a whole number from 1 to 500"},
  };
  StartLoop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key + " " + c.Text);
    OpenForm(c.Key);
    for (int i = 0; i < c.Tabs; ++i) Key(ui::Key::kTab);
    Retype(c.Text);
    Key(ui::Key::kEnter);
    EXPECT_TRUE(ScreenShows(c.Message)) << ScreenText();
    EXPECT_EQ(Front(), kPracticeFormPage);
    Key(ui::Key::kEscape);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
    Key(ui::Key::kEscape);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == "main"; }));
  }
  EXPECT_FALSE(fs::exists(DbPath()) && !Sessions().empty());
}

TEST_F(PracticeFormTest, WeakCharactersWithoutHistorySaySo) {
  StartLoop();
  OpenForm("w");
  EXPECT_TRUE(ScreenShows("No history yet")) << ScreenText();
  Key(ui::Key::kEnter);
  OnUI([] {});
  EXPECT_EQ(Front(), kPracticeFormPage);
  EXPECT_TRUE(ScreenShows("No history yet"));
}

// A history of the recognition drill alone makes weak characters: a
// character answered slowly, never copied; the form says how they are chosen.
TEST_F(PracticeFormTest, WeakCharactersComeFromTheDrillToo) {
  {
    history::HistoryStore store;
    ASSERT_TRUE(store.Open(DbPath()).ok());
    history::DrillRecord drill;
    drill.Responses.assign(6, history::ResponseRow{"Q", 1900, true});
    ASSERT_TRUE(
        store.RecordDrillSession({history::UtcNow(), 60, "icr", 25, 25, std::nullopt}, drill).ok());
  }
  StartLoop();
  OpenForm("w");
  EXPECT_TRUE(ScreenShows("The characters you copied")) << ScreenText();
  EXPECT_FALSE(ScreenText().find("No history yet") != std::string::npos) << ScreenText();
  Retype("0.5");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }))
      << ScreenText();
}

// Every source plays its text on the copy page and records the session
// under its kind.
TEST_F(PracticeFormTest, EachSourceIsRecordedWithItsKind) {
  const std::vector<std::pair<std::string, std::string>> sources = {
      {"s", "callsigns"}, {"q", "qso"}, {"o", "words"}, {"a", "abbreviations"}};
  RealTime();
  StartLoop();
  for (const auto& [key, kind] : sources) {
    SCOPED_TRACE(kind);
    OpenForm(key);
    if (key != "q") Retype("2");
    Key(ui::Key::kEnter);
    // A QSO takes a minute at this speed: its start is enough.
    const std::string text = SoundedText(key == "q");
    EXPECT_FALSE(text.empty());
    if (key != "q") {
      EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 1) << text;
    }
    Type(text);
    Key(ui::Key::kEnter);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
    EXPECT_TRUE(ScreenShows("Characters: 100%")) << ScreenText();
    Key(ui::Key::kEscape);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
    Key(ui::Key::kEscape);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == "main"; }));
  }
  const auto rows = Sessions();
  ASSERT_EQ(rows.size(), sources.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Record.Kind, sources[i].second);
    ASSERT_TRUE(rows[i].Record.Copy.has_value());
    EXPECT_EQ(rows[i].Record.Copy->CharErrors, 0);
  }
}

// Koch sessions on a clock the test moves on: `skip` seconds are added to
// the play time before the stop, so a session can count as long without
// playing long.
class KochCourseTest : public PracticeFormTest {
 protected:
  void SetUp() override {
    PracticeFormTest::SetUp();
    SetClockForTest([this] { return Clock::now() + std::chrono::seconds(skip_.load()); });
  }
  void TearDown() override {
    PracticeFormTest::TearDown();
    SetClockForTest(nullptr);
  }
  // Starts the open Koch form on `lesson` for half a minute, stops the
  // session after `played` seconds of play time and copies all of it.
  void PlayLesson(int lesson, int played) {
    Retype(std::to_string(lesson));
    Key(ui::Key::kTab);
    Retype("0.5");
    Key(ui::Key::kEnter);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }));
    ASSERT_TRUE(ScreenShows("Playing"));
    std::this_thread::sleep_for(400ms);  // a few characters at 60 wpm
    skip_ += played;
    Key(ui::KeyEvent::Ctrl('s'));
    const std::string text = SoundedText(false);
    ASSERT_FALSE(text.empty());
    Type(text);
    Key(ui::Key::kEnter);
    ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
  }
  int StoredLesson() {
    history::HistoryStore store;
    EXPECT_TRUE(store.Open(DbPath(), {.ReadOnly = true}).ok());
    int lesson = 0;
    EXPECT_TRUE(store.KochCurrentLesson(&lesson).ok());
    return lesson;
  }
  std::optional<int> StoredBest(int lesson) {
    history::HistoryStore store;
    EXPECT_TRUE(store.Open(DbPath(), {.ReadOnly = true}).ok());
    std::optional<int> best;
    EXPECT_TRUE(store.KochBestScore(lesson, &best).ok());
    return best;
  }

  std::atomic<int> skip_{0};
};

// A session stopped within its first minute passes nothing, however well it
// was copied, and the result page says why; the lesson it practised becomes
// the current one all the same.
TEST_F(KochCourseTest, AStoppedShortSessionDoesNotCount) {
  RealTime();
  StartLoop();
  OpenForm("k");
  PlayLesson(3, 0);
  EXPECT_TRUE(ScreenShows("Does not count toward passing: stopped after 0:0")) << ScreenText();
  EXPECT_EQ(ScreenText().find("passed"), std::string::npos) << ScreenText();
  EXPECT_EQ(StoredLesson(), 3);
  EXPECT_EQ(StoredBest(3), std::nullopt);
  Key(ui::Key::kEscape);
  EXPECT_TRUE(ScreenShows("k  Koch lesson  (lesson 3, not practised yet)")) << ScreenText();
}

// A lesson typed on the form and passed (stopped after more than a minute)
// moves the course on by itself: the next lesson is current, the passed
// one keeps its best, and n opens the form on the next lesson.
TEST_F(KochCourseTest, APassedLessonMovesTheCourseOn) {
  RealTime();
  StartLoop();
  OpenForm("k");
  EXPECT_TRUE(ScreenShows("Characters: K M (new: M)")) << ScreenText();
  PlayLesson(5, 61);
  EXPECT_TRUE(ScreenShows("Lesson 5. Characters: K M U R E S (new: S)")) << ScreenText();
  EXPECT_TRUE(ScreenShows("Counts toward passing: stopped after 1:0")) << ScreenText();
  EXPECT_TRUE(ScreenShows("Lesson 5 passed: press n for lesson 6 (adds N)")) << ScreenText();
  EXPECT_EQ(StoredLesson(), 6);
  EXPECT_EQ(StoredBest(5), 100);
  Type("n");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kPracticeFormPage; }));
  EXPECT_TRUE(ScreenShows("Characters: K M U R E S N (new: N)")) << ScreenText();
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
  EXPECT_TRUE(ScreenShows("k  Koch lesson  (lesson 6, not practised yet)")) << ScreenText();
}

// A stop after the last character, in the closing word gap, stopped
// nothing: the session ran its whole text and counts. At 2 wpm an E
// sounds for 0.6 s and the word gap after it lasts 4.2 s; the stop comes
// once the device has played the E and a little of the gap.
TEST_F(KochCourseTest, AStopAfterTheLastCharacterStillCounts) {
  config::UserSettings slow = PlainSettings();
  slow.CharacterSpeed = slow.EffectiveSpeed = 2;
  config::ReplaceSettings(slow);
  morse::testing::FakeAudioDevice& device = morse::testing::InstalledFakeDevice();
  RealTime();
  StartLoop();
  OnUI([this] {
    CopyExercise exercise;
    exercise.Kind = "koch";
    exercise.KochLesson = 1;
    StartCopyPractice(manager_, "E", exercise);
  });
  ASSERT_TRUE(ScreenShows("Playing"));
  ASSERT_TRUE(WaitFor([&device] {
    const auto player = device.LastStarted();
    return player && player->SamplesPlayed() >= 28800 + 4800;
  }));
  Key(ui::KeyEvent::Ctrl('s'));
  std::optional<std::string> sounded;
  ASSERT_TRUE(WaitFor([&] { return (sounded = FinishedCopyText()).has_value(); }));
  ASSERT_EQ(*sounded, "E");
  Type("e");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
  EXPECT_TRUE(ScreenShows("Counts toward passing: it ran its full length.")) << ScreenText();
  EXPECT_EQ(StoredBest(1), 100);
}

// i on the Koch form introduces the lesson's new character: it sounds with
// its letter shown, then beside the one before; nothing is recorded.
TEST_F(KochCourseTest, IOnTheFormIntroducesTheNewCharacter) {
  RealTime();
  StartLoop();
  OpenForm("k");
  EXPECT_TRUE(ScreenShows("i introduce")) << ScreenText();
  Type("i");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }));
  EXPECT_TRUE(ScreenShows("Introduce M")) << ScreenText();
  EXPECT_TRUE(ScreenShows("New character: M, then K and M side by side")) << ScreenText();
  EXPECT_TRUE(ScreenShows("M    M    M    M    K M    K M    K M")) << ScreenText();
  EXPECT_TRUE(ScreenShows("Complete")) << ScreenText();
  Key(ui::Key::kEnter);  // nothing to score
  EXPECT_EQ(Front(), kCopyPage);
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
  EXPECT_TRUE(Sessions().empty());
}

// A counted session below the pass mark keeps the lesson and says what is
// weakest; R plays the same exercise again with a new text.
TEST_F(KochCourseTest, AFailedLessonNamesTheWeakestAndRRepeats) {
  RealTime();
  StartLoop();
  OpenForm("k");
  Retype("2");
  Key(ui::Key::kTab);
  Retype("0.5");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }));
  ASSERT_TRUE(ScreenShows("Playing"));
  std::this_thread::sleep_for(400ms);
  skip_ += 61;
  Key(ui::KeyEvent::Ctrl('s'));
  (void)SoundedText(false);
  Type("x");
  Key(ui::Key::kEnter);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyResultPage; }));
  EXPECT_TRUE(ScreenShows("0% \u2014 90% moves you on; weakest here: ")) << ScreenText();
  EXPECT_EQ(StoredLesson(), 2);
  EXPECT_EQ(StoredBest(2), 0);
  Type("n");  // nothing on offer
  EXPECT_EQ(Front(), kCopyResultPage);
  Type("R");
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kCopyPage; }));
  ASSERT_TRUE(ScreenShows("Playing"));
  Key(ui::Key::kEscape);
  ASSERT_TRUE(WaitFor([] { return Main().MainPages->FrontPageName() == kTrainingPage; }));
  const auto rows = Sessions();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Record.Kind, "koch");
}

}  // namespace
}  // namespace kivo::app
