#include "app/dialogs/impairments_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/status_lines.h"
#include "tests/app/dialogs/dialog_harness.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using testing::DialogTest;
using ::testing::ElementsAre;

class ImpairmentsDialogTest : public DialogTest {
 protected:
  ui::DropDown* Level(const std::string& label) { return Item<ui::DropDown>(label); }
};

TEST_F(ImpairmentsDialogTest, OpensWithItsKeyAtItsPlace) {
  Press(ui::KeyEvent::Ctrl('a'));
  EXPECT_THAT(PageNames(), ElementsAre("main", "impairments"));
  // 35 x 12 on 80 x 24: columns 23-57, rows 7-18 (from 1).
  ExpectFrame(22, 6, 35, 12, " Audio Impairments ");
  EXPECT_THAT(ItemLabels(), ElementsAre("Static (QRN)", "Fading (QSB)", "Tone Drift", "Speed Drift",
                                        "Key Clicks"));
  EXPECT_THAT(ButtonLabels(), ElementsAre("Save", "Reset", "Clear All"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Level("Static (QRN)")));
  EXPECT_EQ(RowOf("Static (QRN)"), 7);
  EXPECT_EQ(RowOf("Key Clicks"), 11);
  EXPECT_EQ(RowOf("ESC to Close"), 16);
  EXPECT_EQ(Level("Fading (QSB)")->OptionCount(), 4);
  Level("Fading (QSB)")->SetCurrentOption(3);
  EXPECT_EQ(Level("Fading (QSB)")->CurrentText(), "Severe");
}

TEST_F(ImpairmentsDialogTest, LevelsShowAsOptionsAndOutOfRangeAsOff) {
  config::UpdateSettings([](config::UserSettings& s) {
    s.NoiseStaticLevel = 3;
    s.NoiseFadingLevel = 7;
    s.NoiseToneDriftLevel = -1;
    s.NoiseSpeedDriftLevel = 1;
    s.NoiseKeyClick = true;
  });
  showImpairments();
  EXPECT_EQ(Level("Static (QRN)")->CurrentText(), "Severe");
  EXPECT_EQ(Level("Fading (QSB)")->CurrentText(), "Off");
  EXPECT_EQ(Level("Tone Drift")->CurrentText(), "Off");
  EXPECT_EQ(Level("Speed Drift")->CurrentText(), "Light");
  EXPECT_TRUE(Item<ui::Checkbox>("Key Clicks")->IsChecked());
  // A Save then stores what is shown.
  PressButton("Save");
  config::UserSettings s = config::CurrentSettings();
  EXPECT_EQ(s.NoiseStaticLevel, 3);
  EXPECT_EQ(s.NoiseFadingLevel, 0);
  EXPECT_EQ(s.NoiseToneDriftLevel, 0);
  EXPECT_EQ(s.NoiseSpeedDriftLevel, 1);
}

TEST_F(ImpairmentsDialogTest, SaveStoresIndicesAndCloses) {
  showImpairments();
  // Choose "Heavy" for Static through the drop-down's own keys.
  Press(ui::Key::kEnter);
  Press(ui::Key::kDown);
  Press(ui::Key::kDown);
  Press(ui::Key::kEnter);
  EXPECT_EQ(Level("Static (QRN)")->CurrentText(), "Heavy");
  Item<ui::Checkbox>("Key Clicks")->SetChecked(true);
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Main().InputArea.get()));
  EXPECT_EQ(config::CurrentSettings().NoiseStaticLevel, 2);
  EXPECT_TRUE(config::CurrentSettings().NoiseKeyClick);
  EXPECT_NE(SettingsFile().find("\"noise_static_level\": 2,"), std::string::npos);
  showImpairments();
  EXPECT_EQ(Level("Static (QRN)")->CurrentText(), "Heavy");
}

TEST_F(ImpairmentsDialogTest, AFailedSaveIsShownOnTheStatusLine) {
  // A file where the settings folder belongs: no write can succeed, root or not.
  std::filesystem::remove_all(root_ / "config" / "KIVO");
  std::ofstream(root_ / "config" / "KIVO") << "not a folder";
  showImpairments();
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  const std::string status = Main().StatusLine->GetText();
  EXPECT_EQ(status.rfind(std::string(kSettingsNotSavedPrefix) + "mkdir " +
                             (root_ / "config" / "KIVO").string() + ": ",
                         0),
            0u)
      << status;
}

TEST_F(ImpairmentsDialogTest, ResetStoresNothingAndClearAllStoresAtOnce) {
  config::UpdateSettings([](config::UserSettings& s) {
    s.NoiseFadingLevel = 1;
    s.NoiseKeyClick = true;
  });
  showImpairments();
  Level("Fading (QSB)")->SetCurrentOption(2);
  PressButton("Reset");
  EXPECT_EQ(Level("Fading (QSB)")->CurrentText(), "Light");
  EXPECT_FALSE(SettingsFileExists());

  ui::Form* form = FocusedForm();
  PressButton("Clear All");
  EXPECT_EQ(Front(), "impairments");
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(form->GetButton(2)));
  EXPECT_EQ(Level("Fading (QSB)")->CurrentText(), "Off");
  EXPECT_FALSE(Item<ui::Checkbox>("Key Clicks")->IsChecked());
  // Esc afterwards does not undo the clearing.
  Press(ui::Key::kEscape);
  config::UserSettings s = config::CurrentSettings();
  EXPECT_EQ(s.NoiseFadingLevel, 0);
  EXPECT_FALSE(s.NoiseKeyClick);
  EXPECT_NE(SettingsFile().find("\"noise_fading_level\": 0,"), std::string::npos);
  EXPECT_NE(SettingsFile().find("\"noise_key_click\": false,"), std::string::npos);
}

}  // namespace
}  // namespace kivo::app
