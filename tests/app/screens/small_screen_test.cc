// Every screen on the two small terminals users meet most (80 x 24) and a
// smaller one (60 x 20): the window takes the screen's size where it is
// larger, its frame is whole (four corners on screen) and its title shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/error_modal.h"
#include "app/dialogs/wave_dialog.h"
#include "app/screens/help_screen.h"
#include "app/screens/screen_openers.h"
#include "morse/code_table.h"
#include "tests/app/dialogs/dialog_harness.h"

namespace kivo::app {
namespace {

class SmallScreenTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Openers().showHelp = showHelp;
    Openers().showAbout = showAbout;
    Openers().showWaveModal = showWaveModal;
    morse::PublishCodeTables(morse::BuildCodeTables(false, false, false, false, "", ""));
  }
  // The frame of the front window: the first top-left corner from the top,
  // its top-right corner on that row and the bottom corners under them.
  struct Frame {
    int X0 = -1, Y0 = -1, X1 = -1, Y1 = -1;
  };
  // The frame whose top edge holds `title` (the first corners left and
  // right of it), or, without a title, the first corner from the top.
  Frame FindFrame(const std::string& title = "") {
    app_->Draw();
    Frame f;
    for (int y = 0; y < screen_->Height() && f.Y0 < 0; ++y) {
      const int at = title.empty() ? 0 : ColumnOf(title, y);
      if (at < 0) continue;
      for (int x = at; x >= 0; --x) {
        if (screen_->Text(x, y, 1) == "┌") {
          f.X0 = x;
          f.Y0 = y;
          break;
        }
      }
    }
    if (f.Y0 < 0) return f;
    for (int x = f.X0 + 1; x < screen_->Width() && f.X1 < 0; ++x) {
      if (screen_->Text(x, f.Y0, 1) == "┐") f.X1 = x;
    }
    for (int y = f.Y0 + 1; y < screen_->Height() && f.Y1 < 0; ++y) {
      if (screen_->Text(f.X0, y, 1) == "└") f.Y1 = y;
    }
    return f;
  }
};

struct ScreenCase {
  const char* Name;
  ui::KeyEvent Key;
  const char* Title;
  int Width, Height;  // the window's own size
};

TEST_F(SmallScreenTest, EveryScreenFitsAt80x24And60x20) {
  const ScreenCase cases[] = {
      {"help", ui::KeyEvent::Special(ui::Key::kF1), " Help Information ", 90, 26},
      {"about", ui::KeyEvent::Ctrl('b'), " About (cursor) ", 90, 26},
      {"tonespeed", ui::KeyEvent::Ctrl('t'), " Timing ", 38, 23},
      {"options", ui::KeyEvent::Ctrl('o'), " Options ", 70, 25},
      {"impairments", ui::KeyEvent::Ctrl('a'), " Audio Impairments ", 35, 12},
      {"stats", ui::KeyEvent::Ctrl('d'), " Data Stats ", 38, 22},
      {"wave", ui::KeyEvent::Ctrl('w'), " Generate Wave Files ", 65, 22},
  };
  const int sizes[][2] = {{80, 24}, {60, 20}};
  SetInputText("CQ CQ DE TEST");
  CountWordPlayed("CQ", false);
  refreshUI(StateReady);
  for (const auto& size : sizes) {
    for (const ScreenCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(size[0]) + "x" +
                   std::to_string(size[1]));
      Resize(size[0], size[1]);
      Press(c.Key);
      ASSERT_NE(Front(), "main") << InputText();
      const Frame f = FindFrame(c.Title);
      ASSERT_GE(f.Y0, 0);
      ASSERT_GE(f.X1, 0);
      ASSERT_GE(f.Y1, 0);
      EXPECT_EQ(screen_->Text(f.X1, f.Y1, 1), "┘");
      EXPECT_EQ(f.X1 - f.X0 + 1, std::min(c.Width, size[0]));
      EXPECT_EQ(f.Y1 - f.Y0 + 1, std::min(c.Height, size[1]));
      EXPECT_NE(screen_->Line(f.Y0).find(c.Title), std::string::npos) << screen_->Line(f.Y0);
      Press(ui::Key::kEscape);
      EXPECT_EQ(Front(), "main");
    }
  }
}

TEST_F(SmallScreenTest, ResultAndErrorWindowsFitAt60x20) {
  Resize(60, 20);
  std::vector<std::string> files;
  for (int i = 1; i <= 20; ++i) files.push_back("out/book_S20_" + std::to_string(i) + ".wav");
  showSuccessModal("out", files);
  Frame f = FindFrame();
  ASSERT_GE(f.Y1, 0);
  EXPECT_EQ(screen_->Text(f.X1, f.Y1, 1), "┘");
  EXPECT_LT(f.X1, 60);
  Press(ui::Key::kEscape);
  showErrorModal({"Tone clamped to 200-2000 Hz", "Speed must be 5 to 60 wpm"}, nullptr);
  f = FindFrame();
  ASSERT_GE(f.Y1, 0);
  EXPECT_EQ(screen_->Text(f.X1, f.Y1, 1), "┘");
  EXPECT_NE(screen_->AllText().find("OK"), std::string::npos);
}

}  // namespace
}  // namespace kivo::app
