// The main screen's layout, texts and colours on in-memory screens of
// several sizes, and the draw hooks.
#include "app/shell/main_screen.h"

#include <gtest/gtest.h>

#include "app/shell/app_state.h"
#include "app/shell/status_lines.h"
#include "config/settings.h"
#include "ui/application.h"
#include "ui/memory_screen.h"
#include "ui/text_area.h"
#include "ui/text_view.h"
#include "ui/theme.h"

namespace kivo::app {
namespace {

constexpr ui::Color kMainBackground = ui::Color::Hex(0x1B2B44);
constexpr ui::Color kSteelBlue = ui::Color::Hex(0x4682B4);

class MainScreenTest : public ::testing::Test {
 protected:
  void Build(int width, int height) {
    ResetAppState();
    config::UserSettings s;
    s.UseStandard = true;
    s.CharacterSpeed = 20;
    s.EffectiveSpeed = 20;
    s.IWREnabled = true;
    s.IWRSpeed = 30;
    config::ReplaceSettings(s);
    screen_ = std::make_shared<ui::MemoryScreen>(width, height);
    app_ = std::make_shared<ui::Application>();
    app_->SetScreen(screen_);
    BuildMainScreen(app_);
    InstallDrawHooks(*app_);
    app_->Draw();
  }
  std::shared_ptr<ui::MemoryScreen> screen_;
  std::shared_ptr<ui::Application> app_;
};

TEST_F(MainScreenTest, RowsAtEverySize) {
  for (auto [w, h] : {std::pair{80, 24}, {100, 30}, {40, 8}, {132, 50}}) {
    Build(w, h);
    MainScreen& m = Main();
    EXPECT_EQ(m.MenuBar->rect().Y, 0);
    EXPECT_EQ(m.MenuBar->rect().Height, 2);
    EXPECT_EQ(m.InputArea->rect().Y, 2);
    EXPECT_EQ(m.InputArea->rect().Height, h - 5);
    EXPECT_EQ(m.HintLine->rect().Y, h - 3);
    EXPECT_EQ(m.HintLine->rect().Height, 1);
    EXPECT_EQ(m.StatusLine->rect().Y, h - 2);
    EXPECT_EQ(m.StatusLine->rect().Height, 1);
    EXPECT_EQ(m.InfoLine->rect().Y, h - 1);
    EXPECT_EQ(m.InfoLine->rect().Height, 1);
    EXPECT_EQ(m.InputArea->rect().Width, w);
  }
}

// On 80 columns the longest menu keeps F2-train and Quit (About goes); at
// 60 columns Quit stays, also when only the menu is refreshed (as after the
// file browser); all comes back when the terminal grows.
TEST_F(MainScreenTest, NarrowTerminalKeepsQuit) {
  Build(80, 24);
  SetInputText("CQ");
  CountWordPlayed("CQ", false);
  refreshUI(StateReady);
  app_->Draw();
  EXPECT_NE(screen_->Line(1).find("F2-train Quit"), std::string::npos) << screen_->Line(1);
  EXPECT_EQ(screen_->Line(1).find("aBout"), std::string::npos);
  screen_->Resize(60, 20);
  app_->Draw();
  EXPECT_NE(screen_->Line(1).find("Quit"), std::string::npos) << screen_->Line(1);
  refreshMenu(StateReady);
  app_->Draw();
  EXPECT_NE(screen_->Line(1).find("Quit"), std::string::npos) << screen_->Line(1);
  screen_->Resize(100, 24);
  app_->Draw();
  EXPECT_NE(screen_->Line(1).find("F1-help  F2-train  aBout  Quit"), std::string::npos)
      << screen_->Line(1);
}

TEST_F(MainScreenTest, TextsAndColours) {
  Build(100, 30);
  // Title line centred, the base menu below it.
  EXPECT_NE(screen_->Line(0).find("KIVO"), std::string::npos);
  EXPECT_NE(
      screen_->Line(1).find("File  Play  Timing  Audio  Option  F1-help  F2-train  aBout  Quit"),
      std::string::npos);
  EXPECT_NE(screen_->Line(2).find("Text Input"), std::string::npos);
  EXPECT_NE(
      screen_->Line(3).find("Enter text, then Ctrl-P to Play or F1 for Help; ESC closes screens."),
      std::string::npos);
  EXPECT_EQ(screen_->Line(28).substr(0, 6), " Ready");
  EXPECT_EQ(screen_->Line(29).substr(0, 50), " Character Speed: 20 wpm | IWR: ON (30 wpm)       ");
  EXPECT_TRUE(app_->GetFocus() == Main().InputArea.get());
  for (int x = 0; x < 100; ++x) {
    ASSERT_EQ(screen_->StyleAt(x, 29).Bg, kSteelBlue) << x;
    ASSERT_EQ(screen_->StyleAt(x, 28).Bg, kMainBackground) << x;
    ASSERT_EQ(screen_->StyleAt(x, 0).Bg, kMainBackground) << x;
  }
  EXPECT_EQ(screen_->StyleAt(1, 29).Fg, ui::Color::Hex(0x000000));
  // The reminder line follows the settings.
  screen_->Resize(132, 30);
  config::UpdateSettings([](config::UserSettings& s) {
    s.EffectiveSpeed = 15;
    s.UseStandard = false;
    s.UseFarnsworth = true;
    s.UseSkip = true;
  });
  updateBlueLine();
  app_->Draw();
  EXPECT_NE(screen_->Line(29).find("Mode: Farnsworth | Character Speed: 20 wpm | Effective Speed: "
                                   "15 wpm | IWR: ON (30 wpm)  [Input Modified]"),
            std::string::npos)
      << screen_->Line(29);
}

TEST_F(MainScreenTest, CursorHiddenOnlyWhilePlaying) {
  Build(80, 24);
  EXPECT_EQ(screen_->cursor_shape(), ui::CursorShape::kBlinkingBlock);
  EXPECT_TRUE(screen_->cursor_visible());
  State().PlayState = StatePlaying;
  app_->Draw();
  EXPECT_FALSE(screen_->cursor_visible());
  State().PlayState = StatePaused;
  app_->Draw();
  EXPECT_TRUE(screen_->cursor_visible());
}

}  // namespace
}  // namespace kivo::app

namespace kivo::app {
namespace {

// The program's colours as each colour depth draws them: the dark blue stays
// a blue, the focus green stays green (never the black of an unfocused
// field), and white text stays white on both.
TEST(MainThemeColorsTest, KeepTheLookAtEveryDepth) {
  struct Case {
    const char* What;
    uint32_t Rgb;
    int C256, C16, C8;
  };
  const Case cases[] = {
      {"main and dialog background", 0x1B2B44, 17, 4, 4},
      {"focus green", 0x006400, 22, 2, 2},
      {"reminder line", 0x4682B4, 67, 6, 6},
      {"help blue", 0x00BFFF, 39, 14, 6},
      {"unfocused field", 0x000000, 16, 0, 0},
      {"text", 0xFFFFFF, 231, 15, 7},
      {"labels", 0xFFFF00, 226, 11, 3},
      {"error window", 0x8B0000, 88, 1, 1},
  };
  const std::vector<ui::ColorFallback> table = MainThemeFallbacks();
  for (const Case& c : cases) {
    const ui::Color color = ui::Color::Hex(c.Rgb);
    EXPECT_EQ(ui::TerminalColor(color, ui::ColorDepth::kDirect, table), static_cast<int>(c.Rgb))
        << c.What;
    EXPECT_EQ(ui::TerminalColor(color, ui::ColorDepth::k256, table), c.C256) << c.What;
    EXPECT_EQ(ui::TerminalColor(color, ui::ColorDepth::k16, table), c.C16) << c.What;
    EXPECT_EQ(ui::TerminalColor(color, ui::ColorDepth::k8, table), c.C8) << c.What;
  }
  // The focus mark and the background differ from the fields' black.
  for (ui::ColorDepth d : {ui::ColorDepth::k8, ui::ColorDepth::k16, ui::ColorDepth::k256}) {
    const int black = ui::TerminalColor(ui::Color::Hex(0x000000), d, table);
    EXPECT_NE(ui::TerminalColor(ui::Color::Hex(0x006400), d, table), black);
    EXPECT_NE(ui::TerminalColor(ui::Color::Hex(0x1B2B44), d, table), black);
  }
}

TEST(MainThemeColorsTest, TheMainScreenInstallsTheTable) {
  ResetAppState();
  auto app = std::make_shared<ui::Application>();
  app->SetScreen(std::make_shared<ui::MemoryScreen>(80, 24));
  BuildMainScreen(app);
  const std::vector<ui::ColorFallback>& installed = ui::CurrentTheme().Fallbacks;
  const std::vector<ui::ColorFallback> want = MainThemeFallbacks();
  ASSERT_EQ(installed.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(installed[i].Rgb, want[i].Rgb);
}

}  // namespace
}  // namespace kivo::app
