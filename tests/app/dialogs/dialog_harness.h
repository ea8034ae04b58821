// The program's main screen on an in-memory screen, with the global keys
// installed and the settings file in a scratch configuration directory, for
// the dialog tests. Header-only: each dialog test includes it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialogs/impairments_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/timing_dialog.h"
#include "app/screens/global_keys.h"
#include "app/screens/screen_openers.h"
#include "app/screens/stats_screen.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "base/utf8.h"
#include "config/settings.h"
#include "morse/iwr_manager.h"
#include "tests/app/scratch_workspace.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/memory_screen.h"
#include "ui/pages.h"
#include "ui/text_area.h"

namespace kivo::app::testing {

namespace fs = std::filesystem;

// A settings record with every dialog field at a plain, valid value.
inline config::UserSettings SampleSettings() {
  config::UserSettings s;
  s.LifetimePlaySeconds = 100;
  s.UseFarnsworth = true;
  s.CharacterSpeed = 20;
  s.EndSpeed = 30;
  s.EffectiveSpeed = 12.5;
  s.Tone = 600;
  s.IWREnabled = true;
  s.IWRSpeed = 30;
  s.IWRTone = 700;
  s.SkipList = "Q";
  s.RepeatLimit = 3;
  s.StartDelay = 2;
  s.StartMsgText = "VVV";
  s.EndMsgText = "<SK>";
  s.WordSeparator = "<BT>";
  return s;
}

class DialogTest : public ScratchWorkspaceTest {
 protected:
  void SetUp() override {
    ScratchWorkspaceTest::SetUp();
    if (HasFatalFailure()) return;
    ResetAppState();
    config::ReplaceSettings(SampleSettings());
    screen_ = std::make_shared<ui::MemoryScreen>(80, 24);
    app_ = std::make_shared<ui::Application>();
    app_->SetScreen(screen_);
    BuildMainScreen(app_);
    app_->SetInputCapture([this](const ui::KeyEvent& e) { return HandleGlobalKey(e, manager_); });
    // The dialogs' keys, as start-up plugs them in.
    Openers().showStats = showStats;
    Openers().showToneSpeed = showToneSpeed;
    Openers().showOptions = showOptions;
    Openers().showImpairments = showImpairments;
  }

  void TearDown() override {
    Openers() = ScreenOpeners{};
    app_.reset();
    ScratchWorkspaceTest::TearDown();
  }

  void Press(const ui::KeyEvent& e) {
    app_->HandleKey(e);
    app_->RunQueued();
  }
  void Press(ui::Key k) { Press(ui::KeyEvent::Special(k)); }
  void Type(const std::string& text) {
    for (char c : text) Press(ui::KeyEvent::OfRune(static_cast<unsigned char>(c)));
  }
  // Draws and returns row y.
  std::string Row(int y) {
    app_->Draw();
    return screen_->Line(y);
  }
  std::string Cells(int x, int y, int width) {
    app_->Draw();
    return screen_->Text(x, y, width);
  }
  std::string Front() const { return Main().MainPages->FrontPageName(); }
  std::vector<std::string> PageNames() const { return Main().MainPages->PageNames(); }
  ui::Widget* Focus() const { return app_->GetFocus(); }
  // The form holding the focus (the focused element's form).
  ui::Form* FocusedForm() const {
    for (ui::Widget* w = app_->GetFocus(); w != nullptr; w = w->parent()) {
      if (auto* form = dynamic_cast<ui::Form*>(w)) return form;
    }
    return nullptr;
  }
  template <typename T>
  T* Item(const std::string& label) const {
    ui::Form* form = FocusedForm();
    return form ? dynamic_cast<T*>(form->GetItemByLabel(label)) : nullptr;
  }
  // Labels of the focused form's items and buttons, in order.
  std::vector<std::string> ItemLabels() const {
    std::vector<std::string> labels;
    ui::Form* form = FocusedForm();
    for (int i = 0; form && i < form->ItemCount(); ++i)
      labels.push_back(form->GetItem(i)->GetLabel());
    return labels;
  }
  std::vector<std::string> ButtonLabels() const {
    std::vector<std::string> labels;
    ui::Form* form = FocusedForm();
    for (int i = 0; form && i < form->ButtonCount(); ++i) {
      labels.push_back(form->GetButton(i)->GetLabel());
    }
    return labels;
  }
  // Presses Enter on the focused form's button `label`.
  void PressButton(const std::string& label) {
    ui::Form* form = FocusedForm();
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < form->ButtonCount(); ++i) {
      if (form->GetButton(i)->GetLabel() == label) {
        app_->SetFocus(form->GetButton(i));
        Press(ui::Key::kEnter);
        return;
      }
    }
    FAIL() << "no button " << label;
  }
  // The row (from the top of the screen) where `text` first appears, or -1.
  int RowOf(const std::string& text) {
    app_->Draw();
    for (int y = 0; y < screen_->Height(); ++y) {
      if (screen_->Line(y).find(text) != std::string::npos) return y;
    }
    return -1;
  }
  // The dialog's border occupies exactly columns [x, x + w) and rows
  // [y, y + h), counted from 0, with the title on its top edge.
  void ExpectFrame(int x, int y, int w, int h, const std::string& title) {
    app_->Draw();
    EXPECT_EQ(screen_->Text(x, y, 1), "┌");
    EXPECT_EQ(screen_->Text(x + w - 1, y, 1), "┐");
    EXPECT_EQ(screen_->Text(x, y + h - 1, 1), "└");
    EXPECT_EQ(screen_->Text(x + w - 1, y + h - 1, 1), "┘");
    EXPECT_NE(screen_->Text(x, y, w).find(title), std::string::npos) << screen_->Text(x, y, w);
    if (x > 0) {
      EXPECT_NE(screen_->Text(x - 1, y + 1, 1), "│");
    }
    if (x + w < screen_->Width()) {
      EXPECT_NE(screen_->Text(x + w, y + 1, 1), "│");
    }
  }
  // The column where `text` starts on row y, or -1.
  int ColumnOf(const std::string& text, int y) {
    app_->Draw();
    const int width = static_cast<int>(ui_width(text));
    for (int x = 0; x + width <= screen_->Width(); ++x) {
      if (screen_->Text(x, y, width) == text) return x;
    }
    return -1;
  }
  static size_t ui_width(const std::string& text) { return utf8::Length(text); }
  void Resize(int width, int height) { screen_->Resize(width, height); }
  std::string SettingsFile() const {
    std::ifstream in(root_ / "config" / "KIVO" / "kivo_config.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool SettingsFileExists() const {
    return fs::exists(root_ / "config" / "KIVO" / "kivo_config.json");
  }

  std::shared_ptr<ui::MemoryScreen> screen_;
  std::shared_ptr<ui::Application> app_;
  morse::IWRManager manager_;
};

}  // namespace kivo::app::testing
