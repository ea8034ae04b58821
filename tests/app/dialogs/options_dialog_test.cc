#include "app/dialogs/options_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "morse/code_table.h"
#include "tests/app/dialogs/dialog_harness.h"
#include "ui/modal.h"

namespace kivo::app {
namespace {

using testing::DialogTest;
using ::testing::ElementsAre;

class OptionsDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Resize(100, 30);
    showOptions();
  }
  ui::Checkbox* Box(const std::string& label) { return Item<ui::Checkbox>(label); }
  ui::InputField* Field(const std::string& label) { return Item<ui::InputField>(label); }
  std::string ErrorText() {
    auto* modal = dynamic_cast<ui::Modal*>(Main().MainPages->GetPage("errorModal"));
    return modal ? modal->GetText() : "";
  }
  // From the Options dialog: open the selector with its button.
  void OpenSelector() { PressButton("European & Esparanto Chars Skip"); }
};

// The stacked check boxes each read as a box: "[ ]" unticked, "[X]" ticked,
// the focused one in the focus green.
TEST_F(OptionsDialogTest, CheckBoxesAreDrawnAsBoxes) {
  const int row = RowOf("Play ProSigns");
  ASSERT_GT(row, 0);
  ui::Checkbox* first = Box("Play ProSigns");
  ui::Checkbox* second = Box("Extended Punctuation");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  app_->Draw();
  const int x = first->rect().X + first->rect().Width - 3;
  const std::string mark0 = first->IsChecked() ? "[X]" : "[ ]";
  const std::string mark1 = second->IsChecked() ? "[X]" : "[ ]";
  EXPECT_EQ(Cells(x, row, 3), mark0);
  EXPECT_EQ(Cells(x, row + 1, 3), mark1);
  EXPECT_EQ(screen_->StyleAt(x + 1, row).Bg, ui::Color::Hex(0x006400));
  EXPECT_EQ(screen_->StyleAt(x + 1, row + 1).Bg, ui::Color::Hex(0x000000));
  Press(ui::KeyEvent::OfRune(U' '));
  EXPECT_EQ(Cells(x, row, 3), first->IsChecked() ? "[X]" : "[ ]");
  EXPECT_NE(Cells(x, row, 3), mark0);
}

TEST_F(OptionsDialogTest, OpensAtItsPlaceWithItsItemsInOrder) {
  EXPECT_THAT(PageNames(), ElementsAre("main", "options"));
  // 70 x 25 on 100 x 30: columns 16-85, rows 3-27 (from 1).
  ExpectFrame(15, 2, 70, 25, " Options ");
  EXPECT_THAT(
      ItemLabels(),
      ElementsAre("Play ProSigns", "Extended Punctuation", "European & Esparanto Chars", "Use Skip",
                  "    Skip List", "Start Delay (sec)", "Repeat Limit", "Random Order",
                  "Random Words", "Word Builder", "    Word Separator", "Use Start Msg",
                  "    Start Msg Text", "Use End Msg", "    End Msg Text"));
  EXPECT_THAT(ButtonLabels(), ElementsAre("Save", "Reset", "European & Esparanto Chars Skip"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Box("Play ProSigns")));
  // No empty rows between items.
  EXPECT_EQ(RowOf("Play ProSigns"), 3);
  EXPECT_EQ(RowOf("    End Msg Text"), 17);
  EXPECT_EQ(RowOf("ESC to Close"), 25);
  EXPECT_EQ(Field("    Skip List")->FieldWidth(), 35);
  EXPECT_EQ(Field("    Word Separator")->FieldWidth(), 35);
  EXPECT_EQ(Field("    Start Msg Text")->FieldWidth(), 30);
  EXPECT_EQ(Field("    End Msg Text")->FieldWidth(), 30);
  // Placeholders in yellow while the boxes are empty.
  Field("    Skip List")->SetText("");
  Field("    Word Separator")->SetText("");
  Field("    Start Msg Text")->SetText("");
  Field("    End Msg Text")->SetText("");
  for (const char* placeholder : {" e.g. XYZ789<SK>", " e.g. <BT>.,+", "VVV <KA>", "<AR>"}) {
    int row = RowOf(placeholder);
    ASSERT_GT(row, 0) << placeholder;
    int x = ColumnOf(placeholder, row);
    EXPECT_EQ(screen_->StyleAt(x + 1, row).Fg, ui::Color::Hex(0xFFFF00)) << placeholder;
  }
  PressButton("Reset");
  EXPECT_EQ(Item<ui::DropDown>("Start Delay (sec)")->CurrentText(), "2");
  EXPECT_EQ(Item<ui::DropDown>("Repeat Limit")->CurrentText(), "3");
  EXPECT_EQ(Field("    Start Msg Text")->GetText(), "VVV");
  EXPECT_EQ(Field("    End Msg Text")->GetText(), "<SK>");
}

TEST_F(OptionsDialogTest, WordBuilderWithRandomWordsIsRefusedAndNothingStored) {
  const config::UserSettings before = config::CurrentSettings();
  Box("Word Builder")->SetChecked(true);
  Box("Random Words")->SetChecked(true);
  Box("Play ProSigns")->SetChecked(true);
  Field("    Skip List")->SetText("a A");
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main", "options", "errorModal"));
  EXPECT_EQ(ErrorText(),
            "[yellow::b]Configuration Adjustments Required:[::-]\n\n"
            "- Word Builder and Random Words cannot both be enabled. Random Words disabled.\n"
            "\n[white]Value(s) must be corrected to Save.[-]");
  EXPECT_EQ(config::CurrentSettings(), before);
  EXPECT_FALSE(SettingsFileExists());
  Press(ui::Key::kEnter);  // OK
  EXPECT_THAT(PageNames(), ElementsAre("main", "options"));
  EXPECT_TRUE(Box("Word Builder")->IsChecked());
  EXPECT_TRUE(Box("Random Words")->IsChecked());
  EXPECT_EQ(Field("    Skip List")->GetText(), "a A");
}

TEST_F(OptionsDialogTest, SaveNormalisesStoresRebuildsAndCloses) {
  config::UpdateSettings([](config::UserSettings& s) { s.EuropeanSkipList = "Ö"; });
  showOptions();
  Box("Use Skip")->SetChecked(true);
  Box("European & Esparanto Chars")->SetChecked(true);
  Box("Play ProSigns")->SetChecked(true);
  Field("    Skip List")->SetText("XY7<BT>= xy7<bt>=  Q");
  Field("    Start Msg Text")->SetText("");
  Field("    Word Separator")->SetText(" + ");
  Item<ui::DropDown>("Start Delay (sec)")->SetCurrentOption(5);
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Main().InputArea.get()));
  config::UserSettings s = config::CurrentSettings();
  EXPECT_EQ(s.SkipList, "xy7<bt>= q");
  EXPECT_EQ(s.StartMsgText, "");
  EXPECT_EQ(s.WordSeparator, " + ");
  EXPECT_EQ(s.StartDelay, 5);
  EXPECT_EQ(s.RepeatLimit, 3);
  EXPECT_TRUE(s.Playprosigns);
  EXPECT_NE(SettingsFile().find("\"skip_list\": \"xy7\\u003cbt\\u003e= q\","), std::string::npos);
  // The tables were rebuilt from what was stored: European letters are in,
  // the skipped Q is out.
  EXPECT_NE(morse::LiveCodeTables()->CodeOf(U'\u00C4'), nullptr);
  EXPECT_EQ(morse::LiveCodeTables()->CodeOf(U'Q'), nullptr);
  // The European skip list comes from the working copy, and the prosign
  // switch was stored before the rebuild read it: prosigns are in, apart
  // from the skipped <BT>.
  EXPECT_EQ(morse::LiveCodeTables()->CodeOf(U'\u00D6'), nullptr);
  EXPECT_NE(morse::LiveCodeTables()->ProsignCode("SK"), nullptr);
  EXPECT_EQ(morse::LiveCodeTables()->ProsignCode("BT"), nullptr);
  // The reminder line now warns that the text is modified.
  EXPECT_NE(Row(29).find("[Input M"), std::string::npos) << Row(29);
  // The next opening shows the default start message again.
  showOptions();
  EXPECT_EQ(Field("    Start Msg Text")->GetText(), "VVV <KA>");
}

TEST_F(OptionsDialogTest, ResetRestoresEverythingIncludingTheWorkingCopy) {
  config::UpdateSettings([](config::UserSettings& s) { s.EuropeanSkipList = "Ĉ"; });
  showOptions();
  Box("Random Order")->SetChecked(true);
  Item<ui::DropDown>("Repeat Limit")->SetCurrentOption(7);
  // A refused selector Save leaves its choice in the working copy.
  Box("Word Builder")->SetChecked(true);
  Box("Random Words")->SetChecked(true);
  OpenSelector();
  PressButton("Save");
  ASSERT_EQ(Front(), "errorModal");
  Press(ui::Key::kEnter);
  PressButton("Reset");
  EXPECT_FALSE(Box("Random Order")->IsChecked());
  EXPECT_FALSE(Box("Word Builder")->IsChecked());
  EXPECT_EQ(Item<ui::DropDown>("Repeat Limit")->CurrentText(), "3");
  // Saving now stores the stored European list, not the selector's.
  PressButton("Save");
  EXPECT_EQ(config::CurrentSettings().EuropeanSkipList, "Ĉ");
}

TEST_F(OptionsDialogTest, SelectorOpensTickedAndItsSaveStoresAllOptions) {
  config::UpdateSettings([](config::UserSettings& s) { s.EuropeanSkipList = "ĈÄØ"; });
  showOptions();
  Box("Extended Punctuation")->SetChecked(true);
  OpenSelector();
  EXPECT_THAT(PageNames(), ElementsAre("main", "options", "extCharSelector"));
  // 45 x 24 on 100 x 30: columns 28-72, rows 4-27 (from 1).
  ExpectFrame(27, 3, 45, 24, " European & Esperanto Skips ");
  std::vector<std::string> labels = ItemLabels();
  ASSERT_EQ(labels.size(), 16u);
  EXPECT_EQ(labels[0], "Ä (Euro: A-umlaut)");
  EXPECT_EQ(labels[15], "Ŭ (Esp: U-breve)");
  EXPECT_THAT(ButtonLabels(), ElementsAre("Save", "Reset", "Cancel"));
  EXPECT_EQ(RowOf("ESC to Cancel"), 25);
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Box("Ä (Euro: A-umlaut)")));
  EXPECT_TRUE(Box("Ä (Euro: A-umlaut)")->IsChecked());
  EXPECT_TRUE(Box("Ĉ (Esp: C-circumflex)")->IsChecked());
  EXPECT_FALSE(Box("Ö (Euro: O-umlaut)")->IsChecked());

  // Reset after ticking returns to the state at opening.
  Box("Ö (Euro: O-umlaut)")->SetChecked(true);
  PressButton("Reset");
  EXPECT_FALSE(Box("Ö (Euro: O-umlaut)")->IsChecked());

  // Save rewrites the list in table order, drops Ø, and runs the Options
  // Save: everything is stored and both dialogs close.
  Box("Ŭ (Esp: U-breve)")->SetChecked(true);
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  config::UserSettings s = config::CurrentSettings();
  EXPECT_EQ(s.EuropeanSkipList, "ÄĈŬ");
  EXPECT_TRUE(s.UseExtendedPunctuation);
  EXPECT_NE(SettingsFile().find("\"european_skip_list\": \"ÄĈŬ\","), std::string::npos);
}

TEST_F(OptionsDialogTest, SelectorCancelAndEscKeepTheWorkingCopy) {
  config::UpdateSettings([](config::UserSettings& s) { s.EuropeanSkipList = "Ä"; });
  showOptions();
  ui::Form* options = FocusedForm();
  OpenSelector();
  Box("Ö (Euro: O-umlaut)")->SetChecked(true);
  PressButton("Cancel");
  EXPECT_THAT(PageNames(), ElementsAre("main", "options"));
  EXPECT_EQ(FocusedForm(), options);
  OpenSelector();
  EXPECT_FALSE(Box("Ö (Euro: O-umlaut)")->IsChecked());
  Box("Ö (Euro: O-umlaut)")->SetChecked(true);
  Press(ui::Key::kEscape);
  EXPECT_THAT(PageNames(), ElementsAre("main", "options"));
  PressButton("Save");
  EXPECT_EQ(config::CurrentSettings().EuropeanSkipList, "Ä");

  // Unticking everything and saving stores the empty text.
  showOptions();
  OpenSelector();
  Box("Ä (Euro: A-umlaut)")->SetChecked(false);
  PressButton("Save");
  EXPECT_EQ(config::CurrentSettings().EuropeanSkipList, "");
}

TEST_F(OptionsDialogTest, SelectorSaveRefusedKeepsTheSelectionForTheNextSave) {
  Box("Word Builder")->SetChecked(true);
  Box("Random Words")->SetChecked(true);
  OpenSelector();
  Box("Ĝ (Esp: G-circumflex)")->SetChecked(true);
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main", "options", "errorModal"));
  EXPECT_EQ(config::CurrentSettings().EuropeanSkipList, "");
  Press(ui::Key::kEnter);
  Box("Random Words")->SetChecked(false);
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_EQ(config::CurrentSettings().EuropeanSkipList, "Ĝ");
}

TEST_F(OptionsDialogTest, LoadingFallsBackForUnknownDropDownValues) {
  config::UpdateSettings([](config::UserSettings& s) {
    s.StartDelay = 7;
    s.RepeatLimit = 10;
    s.StartMsgText = "";
  });
  showOptions();
  EXPECT_EQ(Item<ui::DropDown>("Start Delay (sec)")->CurrentText(), "0");
  EXPECT_EQ(Item<ui::DropDown>("Repeat Limit")->CurrentText(), "2");
  EXPECT_EQ(Field("    Start Msg Text")->GetText(), "VVV <KA>");
  PressButton("Save");
  config::UserSettings s = config::CurrentSettings();
  EXPECT_EQ(s.StartDelay, 0);
  EXPECT_EQ(s.RepeatLimit, 2);
  EXPECT_EQ(s.StartMsgText, "VVV <KA>");
}

}  // namespace
}  // namespace kivo::app
