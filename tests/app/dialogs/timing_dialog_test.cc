#include "app/dialogs/timing_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/dialogs/dialog_harness.h"
#include "ui/modal.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using testing::DialogTest;
using ::testing::ElementsAre;

class TimingDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    showToneSpeed();
  }
  ui::InputField* Box(const std::string& label) { return Item<ui::InputField>(label); }
  // Replaces a box's text as typing would (the box's own input rule applies).
  void Retype(const std::string& label, const std::string& text) {
    app_->SetFocus(Box(label));
    while (!Box(label)->GetText().empty()) Press(ui::Key::kBackspace);
    Type(text);
  }
  std::string ErrorText() {
    auto* modal = dynamic_cast<ui::Modal*>(Main().MainPages->GetPage("errorModal"));
    return modal ? modal->GetText() : "";
  }
};

TEST_F(TimingDialogTest, OpensAtItsPlaceWithItsItemsInOrder) {
  EXPECT_THAT(PageNames(), ElementsAre("main", "tonespeed"));
  // 38 x 23 on 80 x 24: columns 22-59, rows 1-23 (from 1).
  ExpectFrame(21, 0, 38, 23, " Timing ");
  EXPECT_THAT(ItemLabels(), ElementsAre("Mode", "Character Speed (wpm)", "      End Speed (wpm)",
                                        "Effective Speed (wpm)", "Tone (Hz)", "Use IWR",
                                        "IWR Speed (wpm)", "IWR Tone (Hz)"));
  EXPECT_THAT(ButtonLabels(), ElementsAre("Save", "Reset", "Edit IWR"));
  // One empty row between items; the focus on "Mode".
  EXPECT_EQ(RowOf("Mode"), 1);
  EXPECT_EQ(RowOf("      End Speed (wpm)"), 5);
  EXPECT_EQ(RowOf("IWR Tone (Hz)"), 15);
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Item<ui::DropDown>("Mode")));
  EXPECT_EQ(RowOf("ESC to Close"), 21);
  app_->Draw();
  int esc_x = static_cast<int>(screen_->Line(21).find("ESC"));
  EXPECT_GT(esc_x, 0);
  EXPECT_NE(screen_->Line(21).find("Close"), std::string::npos);

  // Loaded from the settings; End Speed is not loaded.
  EXPECT_EQ(Item<ui::DropDown>("Mode")->CurrentText(), "Farnsworth");
  EXPECT_EQ(Box("Character Speed (wpm)")->GetText(), "20");
  EXPECT_EQ(Box("      End Speed (wpm)")->GetText(), "");
  EXPECT_EQ(Box("Effective Speed (wpm)")->GetText(), "12.5");
  EXPECT_EQ(Box("Tone (Hz)")->GetText(), "600");
  EXPECT_TRUE(Item<ui::Checkbox>("Use IWR")->IsChecked());
  EXPECT_EQ(Box("IWR Speed (wpm)")->GetText(), "30");
  EXPECT_EQ(Box("IWR Tone (Hz)")->GetText(), "700");
  EXPECT_EQ(Box("Character Speed (wpm)")->FieldWidth(), 6);
  EXPECT_EQ(Box("Tone (Hz)")->FieldWidth(), 5);
  EXPECT_EQ(Box("IWR Tone (Hz)")->FieldWidth(), 5);
}

TEST_F(TimingDialogTest, FocusColoursFollowTheFocus) {
  ui::InputField* speed = Box("Character Speed (wpm)");
  EXPECT_EQ(speed->field_style().Bg, ui::Color::Hex(0x000000));
  EXPECT_EQ(speed->field_style().Fg, ui::Color::Hex(0xFFFFFF));
  Press(ui::Key::kTab);
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(speed));
  EXPECT_EQ(speed->field_style().Bg, ui::Color::Hex(0x006400));
  Press(ui::Key::kTab);
  EXPECT_EQ(speed->field_style().Bg, ui::Color::Hex(0x000000));
  EXPECT_EQ(Box("      End Speed (wpm)")->field_style().Bg, ui::Color::Hex(0x006400));
}

TEST_F(TimingDialogTest, InputRulesAndRoundingOnLeavingASpeedBox) {
  Retype("Character Speed (wpm)", "12.34x.5");  // the letter and the second '.' are refused
  EXPECT_EQ(Box("Character Speed (wpm)")->GetText(), "12.345");
  Press(ui::Key::kTab);
  EXPECT_EQ(Box("Character Speed (wpm)")->GetText(), "12.3");
  Retype("      End Speed (wpm)", "20.0");
  Press(ui::Key::kUp);
  EXPECT_EQ(Box("      End Speed (wpm)")->GetText(), "20");
  // Every key that leaves a speed box rounds it, in each of the four boxes.
  struct Leave {
    const char* Box;
    ui::Key Key;
  };
  for (const Leave& l :
       {Leave{"Character Speed (wpm)", ui::Key::kEnter},
        Leave{"      End Speed (wpm)", ui::Key::kBacktab},
        Leave{"Effective Speed (wpm)", ui::Key::kTab}, Leave{"IWR Speed (wpm)", ui::Key::kDown}}) {
    Retype(l.Box, "7.77");
    Press(l.Key);
    EXPECT_EQ(Box(l.Box)->GetText(), "7.8") << l.Box;
    EXPECT_NE(Focus(), static_cast<ui::Widget*>(Box(l.Box))) << l.Box << ": the key goes on";
  }
  Retype("Effective Speed (wpm)", ".");
  Press(ui::Key::kDown);
  EXPECT_EQ(Box("Effective Speed (wpm)")->GetText(), ".");
  Retype("Tone (Hz)", "6.5a0");  // integers only, and no rounding here
  EXPECT_EQ(Box("Tone (Hz)")->GetText(), "650");
  Press(ui::Key::kTab);
  EXPECT_EQ(Box("Tone (Hz)")->GetText(), "650");
  // Not-a-number and infinity cannot be pasted in.
  app_->SetFocus(Box("IWR Speed (wpm)"));
  while (!Box("IWR Speed (wpm)")->GetText().empty()) Press(ui::Key::kBackspace);
  Press(ui::KeyEvent::Paste("nan"));
  Press(ui::KeyEvent::Paste("inf"));
  Press(ui::KeyEvent::Paste("1e999"));
  EXPECT_EQ(Box("IWR Speed (wpm)")->GetText(), "");
}

TEST_F(TimingDialogTest, ViolationsShowTheErrorWindowAndStoreNothing) {
  const config::UserSettings before = config::CurrentSettings();
  Retype("Effective Speed (wpm)", "25");
  Retype("IWR Speed (wpm)", "25");
  Retype("Tone (Hz)", "");
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main", "tonespeed", "errorModal"));
  EXPECT_EQ(ErrorText(),
            "[yellow::b]Configuration Adjustments Required:[::-]\n\n"
            "- Character Speed must be > Effective Speed\n"
            "- IWR Speed must be > Character Speed\n"
            "- Tone clamped to 200-2000 Hz\n"
            "\n[white]Value(s) must be corrected to Save.[-]");
  EXPECT_EQ(config::CurrentSettings(), before);
  EXPECT_FALSE(SettingsFileExists());
  // OK closes the window and gives the focus back to the form, whose boxes
  // keep what was typed.
  Press(ui::Key::kEnter);
  EXPECT_THAT(PageNames(), ElementsAre("main", "tonespeed"));
  EXPECT_NE(FocusedForm(), nullptr);
  EXPECT_EQ(Box("Effective Speed (wpm)")->GetText(), "25");
  EXPECT_EQ(Box("Tone (Hz)")->GetText(), "");
}

TEST_F(TimingDialogTest, ErrorWindowIsDarkRedAndEscSkipsOnClose) {
  Retype("Tone (Hz)", "1");
  PressButton("Save");
  ASSERT_EQ(Front(), "errorModal");
  auto* modal = dynamic_cast<ui::Modal*>(Main().MainPages->GetPage("errorModal"));
  app_->Draw();
  const ui::Rect& f = modal->frame();
  EXPECT_EQ(screen_->StyleAt(f.X + 1, f.Y + 1).Bg, ui::Color::Hex(0x8B0000));
  EXPECT_EQ(screen_->StyleAt(f.X + 1, f.Y + f.Height - 2).Bg, ui::Color::Hex(0x8B0000));
  Press(ui::Key::kEscape);
  EXPECT_EQ(Front(), "tonespeed");
}

TEST_F(TimingDialogTest, SaveStoresWritesRefreshesAndCloses) {
  Item<ui::DropDown>("Mode")->SetCurrentOption(kModeWordsworth);
  Retype("Character Speed (wpm)", "22.25");
  Press(ui::Key::kTab);
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Main().InputArea.get()));
  config::UserSettings s = config::CurrentSettings();
  EXPECT_FALSE(s.UseStandard);
  EXPECT_FALSE(s.UseFarnsworth);
  EXPECT_TRUE(s.UseWordsworth);
  EXPECT_DOUBLE_EQ(s.CharacterSpeed, 22.3);
  EXPECT_DOUBLE_EQ(s.EndSpeed, 22.3);  // the empty End Speed is raised silently
  EXPECT_EQ(s.LifetimePlaySeconds, 100);
  EXPECT_NE(SettingsFile().find("\"character_speed\": 22.3,"), std::string::npos);
  EXPECT_NE(SettingsFile().find("\"use_wordsworth\": true,"), std::string::npos);
  // The reminder line shows the new speed.
  EXPECT_NE(Row(23).find("Character Speed: 22.3 wpm"), std::string::npos) << Row(23);
}

TEST_F(TimingDialogTest, ResetReloadsAllButEndSpeed) {
  Retype("Character Speed (wpm)", "33");
  Retype("      End Speed (wpm)", "44");
  Item<ui::Checkbox>("Use IWR")->SetChecked(false);
  Item<ui::DropDown>("Mode")->SetCurrentOption(0);
  PressButton("Reset");
  EXPECT_EQ(Box("Character Speed (wpm)")->GetText(), "20");
  EXPECT_EQ(Box("      End Speed (wpm)")->GetText(), "44");
  EXPECT_TRUE(Item<ui::Checkbox>("Use IWR")->IsChecked());
  EXPECT_EQ(Item<ui::DropDown>("Mode")->CurrentIndex(), kModeFarnsworth);
  EXPECT_EQ(Front(), "tonespeed");
  EXPECT_FALSE(SettingsFileExists());
}

TEST_F(TimingDialogTest, EditIWROpensOverTheDialogAndGivesTheFocusBackToSave) {
  ui::Form* form = FocusedForm();
  ui::Button* save = form->GetButton(0);
  PressButton("Edit IWR");
  EXPECT_THAT(PageNames(), ElementsAre("main", "tonespeed", "iwredit"));
  EXPECT_NE(dynamic_cast<ui::TextArea*>(Focus()), nullptr);
  Press(ui::Key::kTab);
  PressButton("Cancel");
  EXPECT_THAT(PageNames(), ElementsAre("main", "tonespeed"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(save));

  // Esc on the editor closes only the editor.
  PressButton("Edit IWR");
  Press(ui::Key::kEscape);
  EXPECT_THAT(PageNames(), ElementsAre("main", "tonespeed"));
  EXPECT_EQ(FocusedForm(), form);
  Press(ui::Key::kEscape);
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_FALSE(SettingsFileExists());
}

TEST_F(TimingDialogTest, ReopeningTheDialogUnderTheEditorIsSafe) {
  PressButton("Edit IWR");
  // Ctrl-T reaches the global keys from the editor and replaces the Timing
  // page; closing the editor then focuses the input box instead of the
  // vanished Save button.
  Press(ui::KeyEvent::Ctrl('t'));
  ASSERT_THAT(PageNames(), ElementsAre("main", "iwredit", "tonespeed"));
  Main().MainPages->SendToFront("iwredit");
  app_->SetFocus(Main().MainPages->GetPage("iwredit"));
  Press(ui::Key::kTab);
  PressButton("Cancel");
  EXPECT_EQ(Front(), "tonespeed");
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Main().InputArea.get()));
}

// Reset loads every box again from the settings except End Speed, which
// keeps what was typed.
TEST_F(TimingDialogTest, ResetReloadsEveryBoxButEndSpeed) {
  Retype("Character Speed (wpm)", "33");
  Retype("      End Speed (wpm)", "44");
  Retype("Tone (Hz)", "900");
  Retype("IWR Tone (Hz)", "950");
  PressButton("Reset");
  EXPECT_EQ(Box("Character Speed (wpm)")->GetText(), "20");
  EXPECT_EQ(Box("      End Speed (wpm)")->GetText(), "44");
  EXPECT_EQ(Box("Tone (Hz)")->GetText(), "600");
  EXPECT_EQ(Box("IWR Tone (Hz)")->GetText(), "700");
  EXPECT_EQ(Item<ui::DropDown>("Mode")->CurrentText(), "Farnsworth");
}

}  // namespace
}  // namespace kivo::app
