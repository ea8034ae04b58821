// The global key table in every state, Esc on stacked dialogs, the space
// bar's asterisks, Erase and the text-changed handler, driven synchronously
// on an in-memory main screen.
#include "app/screens/global_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/screen_openers.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/shell/status_lines.h"
#include "app/training/training_page.h"
#include "config/settings.h"
#include "morse/iwr_manager.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/memory_screen.h"
#include "ui/pages.h"
#include "ui/style_tags.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using ui::Key;
using ui::KeyEvent;

class GlobalKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    config::UserSettings s;
    s.UseStandard = true;
    s.CharacterSpeed = 20;
    s.EffectiveSpeed = 20;
    config::ReplaceSettings(s);
    app_ = std::make_shared<ui::Application>();
    app_->SetScreen(std::make_shared<ui::MemoryScreen>(80, 24));
    BuildMainScreen(app_);
    InstallGlobalKeys(manager_);
    Openers() = ScreenOpeners{};
    auto record = [this](const char* name) { return [this, name] { opened_.push_back(name); }; };
    Openers().showImpairments = record("impairments");
    Openers().showAbout = record("about");
    Openers().showStats = record("stats");
    Openers().showFile = record("file");
    Openers().showOptions = record("options");
    Openers().showToneSpeed = record("tonespeed");
    Openers().showHelp = record("help");
    Openers().showWaveModal = [this](const std::string& folder) {
      opened_.push_back("wave");
      wave_folder_ = folder;
    };
  }
  void TearDown() override { Openers() = ScreenOpeners{}; }

  std::optional<KeyEvent> Key(const KeyEvent& e) { return HandleGlobalKey(e, manager_); }
  std::string Status() { return Main().StatusLine->GetText(); }
  std::string Input() { return Main().InputArea->GetText(); }
  std::string Menu() { return ui::StripStyleTags(Main().MenuBar->GetText()); }

  std::shared_ptr<ui::Application> app_;
  morse::IWRManager manager_;
  std::vector<std::string> opened_;
  std::string wave_folder_;
};

// Which screen a key opens in each state; "" = none. Every key of the table
// is consumed in every state (Ctrl-S aside, below).
TEST_F(GlobalKeysTest, ScreenKeysByState) {
  struct Case {
    KeyEvent Key;
    const char* Ready;
    const char* Playing;
    const char* Paused;
  };
  const Case cases[] = {
      {KeyEvent::Ctrl('a'), "impairments", "", "impairments"},
      {KeyEvent::Ctrl('b'), "about", "", ""},
      {KeyEvent::Ctrl('f'), "file", "", "file"},
      {KeyEvent::Special(Key::kF3), "file", "", "file"},
      {KeyEvent::Ctrl('o'), "options", "", ""},
      {KeyEvent::Ctrl('t'), "tonespeed", "", "tonespeed"},
      {KeyEvent::Special(Key::kF1), "help", "", ""},
  };
  for (PlayStateValue state : {StateReady, StateStopped, StatePlaying, StatePaused}) {
    for (const Case& c : cases) {
      State().PlayState = state;
      opened_.clear();
      EXPECT_EQ(Key(c.Key), std::nullopt) << c.Key.Name() << " in " << state;
      const char* want = state == StatePlaying  ? c.Playing
                         : state == StatePaused ? c.Paused
                                                : c.Ready;
      EXPECT_EQ(opened_, std::string(want).empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{want})
          << c.Key.Name() << " in " << state;
    }
  }
}

TEST_F(GlobalKeysTest, StatsNeedAPlayedWordAndFileResetsThem) {
  EXPECT_EQ(Key(KeyEvent::Ctrl('d')), std::nullopt);
  EXPECT_TRUE(opened_.empty());
  CountWordPlayed("CQ", true);
  Key(KeyEvent::Ctrl('d'));
  EXPECT_EQ(opened_, std::vector<std::string>{"stats"});
  State().PlayState = StatePaused;
  Key(KeyEvent::Ctrl('d'));
  EXPECT_EQ(opened_.size(), 1u);
  State().PlayState = StateReady;
  Key(KeyEvent::Ctrl('f'));
  EXPECT_EQ(WordsPlayed(), 0);
  EXPECT_TRUE(CopySessionStats().IWRWordCounts.empty());
}

TEST_F(GlobalKeysTest, WaveNeedsTextAndDefaultsToTheLastFolder) {
  Key(KeyEvent::Ctrl('w'));
  EXPECT_TRUE(opened_.empty());
  SetInputText("CQ");
  Key(KeyEvent::Ctrl('w'));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_FALSE(wave_folder_.empty());
  State().LastFileDir = "/srv/texts";
  Key(KeyEvent::Ctrl('w'));
  EXPECT_EQ(wave_folder_, "/srv/texts");
  State().PlayState = StatePlaying;
  Key(KeyEvent::Ctrl('w'));
  EXPECT_EQ(opened_.size(), 2u);
}

// Ctrl-W with nothing the export could send says so on the status line.
TEST_F(GlobalKeysTest, WaveWithNothingToExportSaysSo) {
  Key(KeyEvent::Ctrl('w'));
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(Status(), kNothingToExportStatus);
}

TEST_F(GlobalKeysTest, EmptySlotsDoNothing) {
  Openers() = ScreenOpeners{};
  for (KeyEvent k : {KeyEvent::Ctrl('a'), KeyEvent::Ctrl('b'), KeyEvent::Ctrl('o'),
                     KeyEvent::Ctrl('t'), KeyEvent::Ctrl('w'), KeyEvent::Special(Key::kF1)}) {
    EXPECT_EQ(Key(k), std::nullopt) << k.Name();
  }
}

TEST_F(GlobalKeysTest, OtherKeysByState) {
  const KeyEvent others[] = {KeyEvent::OfRune(U'x'), KeyEvent::Special(Key::kBackspace),
                             KeyEvent::Ctrl('g'), KeyEvent::Special(Key::kEnter)};
  for (const KeyEvent& k : others) {
    State().PlayState = StateReady;
    EXPECT_EQ(Key(k), k) << k.Name();
    State().PlayState = StateStopped;
    EXPECT_EQ(Key(k), k) << k.Name();
    State().PlayState = StatePlaying;
    EXPECT_EQ(Key(k), std::nullopt) << k.Name();
    // Paused: swallowed while the input box has the focus, passed elsewhere.
    State().PlayState = StatePaused;
    EXPECT_EQ(Key(k), std::nullopt) << k.Name();
    auto view = std::make_shared<ui::TextView>();
    Main().MainPages->AddPage("dialog", view, true, true);
    app_->SetFocus(view.get());
    EXPECT_EQ(Key(k), k) << k.Name();
    Main().MainPages->RemovePage("dialog");
    app_->SetFocus(Main().InputArea.get());
  }
  // Ctrl-S is passed on outside a session; Ctrl-C always.
  State().PlayState = StateReady;
  EXPECT_EQ(Key(KeyEvent::Ctrl('s')), KeyEvent::Ctrl('s'));
  EXPECT_EQ(Key(KeyEvent::Ctrl('c')), KeyEvent::Ctrl('c'));
  State().PlayState = StatePlaying;
  EXPECT_EQ(Key(KeyEvent::Ctrl('c')), KeyEvent::Ctrl('c'));
  // Ctrl-R while playing and Ctrl-P while paused do nothing.
  EXPECT_EQ(Key(KeyEvent::Ctrl('r')), std::nullopt);
  EXPECT_EQ(State().PlayState, StatePlaying);
  State().PlayState = StatePaused;
  EXPECT_EQ(Key(KeyEvent::Ctrl('p')), std::nullopt);
  EXPECT_EQ(State().PlayState, StatePaused);
}

TEST_F(GlobalKeysTest, InputFieldGetsEveryKeyButCtrlCAndEsc) {
  auto field = std::make_shared<ui::InputField>();
  Main().MainPages->AddPage("options", field, true, true);
  app_->SetFocus(field.get());
  for (KeyEvent k :
       {KeyEvent::Ctrl('q'), KeyEvent::Ctrl('t'), KeyEvent::OfRune(U' '), KeyEvent::Ctrl('e')}) {
    EXPECT_EQ(Key(k), k) << k.Name();
  }
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(Key(KeyEvent::Ctrl('c')), KeyEvent::Ctrl('c'));
  EXPECT_EQ(Key(KeyEvent::Special(Key::kEscape)), std::nullopt);
  EXPECT_FALSE(Main().MainPages->HasPage("options"));
  EXPECT_TRUE(Main().InputArea->HasFocus());
}

TEST_F(GlobalKeysTest, EscClosesOnlyTheTopDialogAndFocusesTheOneBelow) {
  auto lower = std::make_shared<ui::TextView>();
  auto upper = std::make_shared<ui::TextView>();
  Main().MainPages->AddPage("tonespeed", lower, true, true);
  Main().MainPages->AddPage("iwredit", upper, true, true);
  app_->SetFocus(upper.get());
  EXPECT_EQ(Key(KeyEvent::Special(Key::kEscape)), std::nullopt);
  EXPECT_EQ(Main().MainPages->FrontPageName(), "tonespeed");
  EXPECT_TRUE(lower->HasFocus());
  Key(KeyEvent::Special(Key::kEscape));
  EXPECT_EQ(Main().MainPages->FrontPageName(), "main");
  EXPECT_TRUE(Main().InputArea->HasFocus());
  // No dialog and no session: Esc goes on to the widget.
  EXPECT_EQ(Key(KeyEvent::Special(Key::kEscape)), KeyEvent::Special(Key::kEscape));
  State().PlayState = StatePaused;
  EXPECT_EQ(Key(KeyEvent::Special(Key::kEscape)), std::nullopt);
  EXPECT_EQ(State().PlayState, StatePaused);
}

TEST_F(GlobalKeysTest, EscAndCtrlSStopASession) {
  for (KeyEvent k : {KeyEvent::Special(Key::kEscape), KeyEvent::Ctrl('s')}) {
    State().PlayState = StatePlaying;
    State().EchoText = "CQ";
    EXPECT_EQ(Key(k), std::nullopt);
    EXPECT_EQ(State().PlayState, StateStopped) << k.Name();
    EXPECT_EQ(Status(), kStoppedStatus);
    EXPECT_EQ(Input(), "CQ");
  }
}

TEST_F(GlobalKeysTest, SpaceShowsOneAsteriskPerByte) {
  State().PlayState = StatePlaying;
  State().EchoText = "CQ D\xC3\x84";
  EXPECT_EQ(Key(KeyEvent::OfRune(U' ')), std::nullopt);
  EXPECT_EQ(Input(), "******");
  Key(KeyEvent::OfRune(U' '));
  EXPECT_EQ(Input(), "CQ D\xC3\x84");
  // Outside play a space is typed.
  State().PlayState = StateReady;
  EXPECT_EQ(Key(KeyEvent::OfRune(U' ')), KeyEvent::OfRune(U' '));
}

TEST_F(GlobalKeysTest, EraseEndsAPauseAndResetsTheSession) {
  SetInputText("CQ");
  CountWordPlayed("CQ", false);
  State().PlayState = StatePaused;
  State().EchoText = "CQ";
  State().LoadedFileName = "book";
  State().LastFileDir = "/srv";
  Key(KeyEvent::Ctrl('l'));
  EXPECT_EQ(Input(), "");
  EXPECT_EQ(State().EchoText, "");
  EXPECT_EQ(WordsPlayed(), 0);
  EXPECT_EQ(State().LoadedFileName, "");
  EXPECT_EQ(State().LastFileDir, "/srv");
  // The stop made it stopped; emptying the box is an edit and makes it ready.
  EXPECT_EQ(State().PlayState, StateReady);
  EXPECT_EQ(Status(), kReadyStatus);
  EXPECT_EQ(Main().MenuBar->GetText(), MenuText(StateReady, false, 0));
  // Refused while playing.
  SetInputText("DE");
  State().PlayState = StatePlaying;
  Key(KeyEvent::Ctrl('e'));
  EXPECT_EQ(Input(), "DE");
}

TEST_F(GlobalKeysTest, TextChangesFollowTheMenuAndTurnStoppedIntoReady) {
  EXPECT_EQ(Main().MenuBar->GetText(), MenuText(StateReady, false, 0));
  app_->HandleKey(KeyEvent::OfRune(U'C'));
  EXPECT_EQ(Input(), "C");
  EXPECT_EQ(Main().MenuBar->GetText(), MenuText(StateReady, true, 0));
  State().PlayState = StateStopped;
  refreshUI(StateStopped);
  EXPECT_EQ(Status(), kStoppedStatus);
  app_->HandleKey(KeyEvent::OfRune(U'Q'));
  EXPECT_EQ(State().PlayState, StateReady);
  EXPECT_EQ(Status(), kReadyStatus);
  // A replacement by the program itself is not an edit.
  State().PlayState = StateStopped;
  State().EchoText = "XYZ";
  updateVisibility();
  EXPECT_EQ(State().PlayState, StateStopped);
}

TEST_F(GlobalKeysTest, CtrlQEndsTheLoop) {
  std::thread ui([this] { (void)app_->Run(); });
  app_->InjectKey(KeyEvent::Ctrl('q'));
  ui.join();
  SUCCEED();
}

// A dialog page holding a form: a drop-down, an input field, a check box
// and a button that counts its presses.
struct FormPage {
  std::shared_ptr<ui::Form> Form = std::make_shared<ui::Form>();
  ui::DropDown* Mode = nullptr;
  ui::InputField* Name = nullptr;
  ui::Checkbox* Box = nullptr;
  int Saves = 0;
};

std::unique_ptr<FormPage> OpenFormPage(ui::Application& app) {
  auto page = std::make_unique<FormPage>();
  page->Mode = page->Form->AddDropDown("Mode", {"Standard", "Farnsworth"}, 0, nullptr).get();
  page->Name = page->Form->AddInputField("Name", "", 10, nullptr, nullptr).get();
  page->Box = page->Form->AddCheckbox("Box", false, nullptr).get();
  FormPage* raw = page.get();
  page->Form->AddButton("Save", [raw] { ++raw->Saves; });
  Main().MainPages->AddPage("tonespeed", page->Form, true, true);
  app.SetFocus(page->Form.get());
  return page;
}

TEST_F(GlobalKeysTest, EscOnAnOpenListClosesOnlyTheList) {
  std::unique_ptr<FormPage> page = OpenFormPage(*app_);
  app_->SetFocus(page->Name);
  app_->HandleKey(KeyEvent::OfRune(U'K'));  // an unsaved edit
  app_->SetFocus(page->Mode);
  app_->HandleKey(KeyEvent::Special(Key::kEnter));
  ASSERT_TRUE(page->Mode->IsOpen());
  app_->HandleKey(KeyEvent::Special(Key::kDown));
  app_->HandleKey(KeyEvent::Special(Key::kEscape));
  EXPECT_FALSE(page->Mode->IsOpen());
  EXPECT_EQ(page->Mode->CurrentIndex(), 0);  // nothing chosen
  EXPECT_EQ(Main().MainPages->FrontPageName(), "tonespeed");
  EXPECT_TRUE(page->Mode->HasFocus());
  EXPECT_EQ(page->Name->GetText(), "K");
  // The second Esc closes the dialog.
  app_->HandleKey(KeyEvent::Special(Key::kEscape));
  EXPECT_EQ(Main().MainPages->FrontPageName(), "main");
}

// A dialog opened while the session was still counting down keeps working
// once the session plays: Tab, space, Enter and letters reach it; the
// session keys still act on the session.
TEST_F(GlobalKeysTest, ADialogOpenWhenPlayStartsKeepsItsKeys) {
  std::unique_ptr<FormPage> page = OpenFormPage(*app_);
  State().PlayState = StatePlaying;
  State().EchoText = "CQ";
  app_->SetFocus(page->Mode);
  app_->HandleKey(KeyEvent::Special(Key::kTab));
  EXPECT_TRUE(page->Name->HasFocus());
  app_->HandleKey(KeyEvent::Special(Key::kTab));
  ASSERT_TRUE(page->Box->HasFocus());
  app_->HandleKey(KeyEvent::OfRune(U' '));
  EXPECT_TRUE(page->Box->IsChecked());
  EXPECT_FALSE(State().EchoHidden);  // the space went to the check box
  app_->HandleKey(KeyEvent::Special(Key::kTab));
  app_->HandleKey(KeyEvent::Special(Key::kEnter));
  EXPECT_EQ(page->Saves, 1);
  EXPECT_EQ(State().PlayState, StatePlaying);
  // Ctrl-S still stops the session, from inside the dialog.
  app_->HandleKey(KeyEvent::Ctrl('s'));
  EXPECT_EQ(State().PlayState, StateStopped);
  EXPECT_EQ(Main().MainPages->FrontPageName(), "tonespeed");
}

TEST_F(GlobalKeysTest, OpeningAFileTakesDataStatsOffTheMenu) {
  SetInputText("CQ");
  CountWordPlayed("CQ", true);
  for (KeyEvent k : {KeyEvent::Ctrl('f'), KeyEvent::Special(Key::kF3)}) {
    CountWordPlayed("CQ", true);
    refreshUI(StateReady);
    ASSERT_NE(Menu().find("Data-Stats"), std::string::npos) << k.Name();
    SetStatusLine("a message of the file screen");
    Key(k);
    EXPECT_EQ(Main().MenuBar->GetText(), MenuText(StateReady, true, 0)) << k.Name();
    EXPECT_EQ(Menu().find("Data-Stats"), std::string::npos);
    // The status line is left alone.
    EXPECT_EQ(Main().StatusLine->GetText(), "a message of the file screen");
  }
}

// F5-F8 in every state of the main screen change the live settings and
// show the value; a dialog in front keeps the keys for itself.
TEST_F(GlobalKeysTest, FunctionKeysStepSpeedAndTone) {
  config::UpdateSettings([](config::UserSettings& s) { s.Tone = 600; });
  for (PlayStateValue state : {StateReady, StatePlaying, StatePaused, StateStopped}) {
    State().PlayState = state;
    const config::UserSettings before = config::CurrentSettings();
    EXPECT_EQ(Key(KeyEvent::Special(Key::kF6)), std::nullopt) << state;
    EXPECT_DOUBLE_EQ(config::CurrentSettings().CharacterSpeed, before.CharacterSpeed + 1);
    EXPECT_NE(Status().find("Character Speed: "), std::string::npos) << Status();
    EXPECT_EQ(Key(KeyEvent::Special(Key::kF8)), std::nullopt) << state;
    EXPECT_EQ(config::CurrentSettings().Tone, before.Tone + 10);
    EXPECT_NE(Status().find("Tone: "), std::string::npos) << Status();
    // The reminder line follows.
    EXPECT_NE(Main().InfoLine->GetText().find(
                  "Character Speed: " + std::to_string(int(before.CharacterSpeed) + 1) + " wpm"),
              std::string::npos)
        << Main().InfoLine->GetText();
    Key(KeyEvent::Special(Key::kF5));
    Key(KeyEvent::Special(Key::kF7));
    EXPECT_DOUBLE_EQ(config::CurrentSettings().CharacterSpeed, before.CharacterSpeed);
    EXPECT_EQ(config::CurrentSettings().Tone, before.Tone);
  }
  State().PlayState = StateReady;
  std::unique_ptr<FormPage> page = OpenFormPage(*app_);
  const config::UserSettings before = config::CurrentSettings();
  for (ui::Key k : {Key::kF5, Key::kF6, Key::kF7, Key::kF8}) {
    EXPECT_EQ(Key(KeyEvent::Special(k)), KeyEvent::Special(k));
  }
  EXPECT_DOUBLE_EQ(config::CurrentSettings().CharacterSpeed, before.CharacterSpeed);
  EXPECT_EQ(config::CurrentSettings().Tone, before.Tone);
}

// A click on a menu entry acts as its key, with the key's state rules.
TEST_F(GlobalKeysTest, AClickOnAMenuEntryActsAsItsKey) {
  auto screen = std::make_shared<ui::MemoryScreen>(80, 24);
  app_->SetScreen(screen);
  app_->Draw();
  auto click_on = [&](const std::string& word) {
    const size_t at = screen->Line(1).find(word);
    ASSERT_NE(at, std::string::npos) << screen->Line(1);
    app_->HandleKey(KeyEvent::Mouse(ui::kMouseLeft, static_cast<int>(at) + 1, 1));
    app_->Draw();
  };
  click_on("Timing");
  click_on("F1-help");
  click_on("Option");
  EXPECT_EQ(opened_, (std::vector<std::string>{"tonespeed", "help", "options"}));
  // Between entries, and on the title line, nothing.
  app_->HandleKey(KeyEvent::Mouse(ui::kMouseLeft, 0, 1));
  app_->HandleKey(KeyEvent::Mouse(ui::kMouseLeft, 39, 0));
  EXPECT_EQ(opened_.size(), 3u);
  // Paused: Timing is still on the menu and still opens.
  State().PlayState = StatePaused;
  refreshUI(StatePaused);
  app_->Draw();
  click_on("Timing");
  EXPECT_EQ(opened_.size(), 4u);
  EXPECT_EQ(Input(), "");  // no click ever typed into the input box
}

// The training pages use F5-F8 for their own drills: with one in front the
// keys never change the speed or the tone.
TEST_F(GlobalKeysTest, TrainingPagesKeepTheFunctionKeys) {
  const config::UserSettings before = config::CurrentSettings();
  Main().MainPages->AddPage(kTrainingPage, std::make_shared<ui::TextView>(), true, true);
  for (ui::Key k : {Key::kF5, Key::kF6, Key::kF7, Key::kF8}) {
    EXPECT_EQ(Key(KeyEvent::Special(k)), KeyEvent::Special(k));
  }
  EXPECT_DOUBLE_EQ(config::CurrentSettings().CharacterSpeed, before.CharacterSpeed);
  EXPECT_EQ(config::CurrentSettings().Tone, before.Tone);
  EXPECT_EQ(Status().find("Character Speed"), std::string::npos);
}

}  // namespace
}  // namespace kivo::app
