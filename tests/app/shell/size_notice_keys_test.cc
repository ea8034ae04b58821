// Keys while the terminal is too small: the notice hides the screens, so no
// key may act on them (open a screen, edit the text, play), except the quit
// keys the notice names; when the terminal grows, the screen is as it was.
// Driven synchronously on an in-memory main screen with the real key
// handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/global_keys.h"
#include "app/screens/screen_openers.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/shell/size_notice.h"
#include "config/settings.h"
#include "morse/iwr_manager.h"
#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::app {
namespace {

using ui::Key;
using ui::KeyEvent;

class SizeNoticeKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppState();
    config::UserSettings s;
    s.UseStandard = true;
    s.CharacterSpeed = 20;
    s.EffectiveSpeed = 20;
    config::ReplaceSettings(s);
    screen_ = std::make_shared<ui::MemoryScreen>(80, 24);
    app_ = std::make_shared<ui::Application>();
    app_->SetScreen(screen_);
    BuildMainScreen(app_);
    InstallDrawHooks(*app_);
    InstallGlobalKeys(manager_);
    Openers() = ScreenOpeners{};
    auto record = [this](const char* name) { return [this, name] { opened_.push_back(name); }; };
    Openers().showImpairments = record("impairments");
    Openers().showFile = record("file");
    Openers().showOptions = record("options");
    Openers().showToneSpeed = record("tonespeed");
    Openers().showHelp = record("help");
    Openers().showTraining = record("training");
    SetInputText("CQ DE");
    app_->Draw();
  }
  void TearDown() override { Openers() = ScreenOpeners{}; }

  // Whether the loop was told to end: a stopped application runs no more
  // queued functions.
  bool Stopped() {
    app_->Post([] {});
    return !app_->RunOneQueued();
  }

  std::shared_ptr<ui::MemoryScreen> screen_;
  std::shared_ptr<ui::Application> app_;
  morse::IWRManager manager_;
  std::vector<std::string> opened_;
};

// Keys that would each change something on the main screen.
std::vector<KeyEvent> ActingKeys() {
  std::vector<KeyEvent> keys = {
      KeyEvent::OfRune(U'x'),
      KeyEvent::Special(Key::kBackspace),
      KeyEvent::Special(Key::kEnter),
      KeyEvent::Special(Key::kF1),
      KeyEvent::Special(Key::kF2),
      KeyEvent::Special(Key::kF3),
      KeyEvent::Ctrl('t'),
      KeyEvent::Ctrl('o'),
      KeyEvent::Ctrl('a'),
      KeyEvent::Ctrl('f'),
      KeyEvent::Ctrl('e'),
      KeyEvent::Paste("pasted"),
      KeyEvent::Special(Key::kEscape),
  };
  // A click on every cell of the menu row.
  for (int x = 0; x < 80; ++x) keys.push_back(KeyEvent::Mouse(ui::kMouseLeft, x, 1));
  return keys;
}

TEST_F(SizeNoticeKeysTest, KeysDoNothingWhileTheNoticeShows) {
  const std::string before = screen_->AllText();
  for (auto [w, h] : {std::pair{kMinimumColumns - 1, 24}, {80, kMinimumRows - 1}, {30, 8}}) {
    screen_->Resize(w, h);
    app_->Draw();
    EXPECT_NE(screen_->AllText().find("terminal too small"), std::string::npos);
    EXPECT_NE(screen_->AllText().find(kTooSmallQuitText), std::string::npos);
    for (const KeyEvent& key : ActingKeys()) {
      app_->HandleKey(key);
      app_->Draw();
      EXPECT_TRUE(opened_.empty()) << w << "x" << h << " " << key.Name() << " opened "
                                   << (opened_.empty() ? "" : opened_.back());
      opened_.clear();
      EXPECT_EQ(InputText(), "CQ DE") << w << "x" << h << " " << key.Name();
      EXPECT_EQ(State().PlayState, StateReady) << key.Name();
    }
    EXPECT_FALSE(Stopped());
  }
  // Grown again: the screen as it was, and the keys work again.
  screen_->Resize(80, 24);
  app_->Draw();
  EXPECT_EQ(screen_->AllText(), before);
  app_->HandleKey(KeyEvent::Ctrl('t'));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], "tonespeed");
  app_->HandleKey(KeyEvent::OfRune(U'x'));
  EXPECT_EQ(InputText(), "xCQ DE");
}

TEST_F(SizeNoticeKeysTest, TheNamedQuitKeysQuit) {
  for (const KeyEvent& quit : {KeyEvent::Ctrl('q'), KeyEvent::Ctrl('c')}) {
    SetUp();
    screen_->Resize(40, 10);
    app_->Draw();
    app_->HandleKey(quit);
    EXPECT_TRUE(Stopped()) << quit.Name();
  }
}

// A dialog's input field takes Ctrl-Q as a key while the screen is large
// enough; behind the notice, Ctrl-Q quits wherever the focus is.
TEST(SizeNoticeKeyTest, WhatEachKeyDoes) {
  struct Case {
    KeyEvent Key;
    int Columns, Rows;
    NoticeKey Want;
  };
  const Case cases[] = {
      {KeyEvent::OfRune(U'a'), 60, 20, NoticeKey::kPass},
      {KeyEvent::Ctrl('q'), 60, 20, NoticeKey::kPass},
      {KeyEvent::OfRune(U'a'), 59, 20, NoticeKey::kDrop},
      {KeyEvent::OfRune(U'a'), 60, 19, NoticeKey::kDrop},
      {KeyEvent::Mouse(ui::kMouseWheelUp, 1, 1), 10, 5, NoticeKey::kDrop},
      {KeyEvent::Ctrl('s'), 10, 5, NoticeKey::kDrop},
      {KeyEvent::Ctrl('q'), 59, 30, NoticeKey::kQuit},
      {KeyEvent::Ctrl('c'), 1, 1, NoticeKey::kQuit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizeNoticeKey(c.Key, c.Columns, c.Rows), c.Want)
        << c.Key.Name() << " at " << c.Columns << "x" << c.Rows;
  }
}

}  // namespace
}  // namespace kivo::app
