#include "app/screens/stats_screen.h"

#include <gtest/gtest.h>

#include "tests/app/dialogs/dialog_harness.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using testing::DialogTest;

class StatsScreenTest : public DialogTest {};

TEST_F(StatsScreenTest, FrameAtItsPlaceWithTheTextLineByLine) {
  config::UpdateSettings([](config::UserSettings& s) { s.LifetimePlaySeconds = 3600; });
  CountWordPlayed("THE", true);
  CountWordPlayed("THE", true);
  CountWordPlayed("AND", true);
  CountWordPlayed("CQ", false);
  State().LockedPlayTime = std::chrono::milliseconds(125900);
  app_->Draw();
  std::string left_margin = screen_->Text(0, 12, 21);
  std::string right_margin = screen_->Text(59, 12, 21);

  showStats();
  EXPECT_EQ(Front(), "stats");
  app_->Draw();
  // 38 x 22 on 80 x 24: columns 22-59 and rows 2-23, counted from 1.
  EXPECT_EQ(screen_->Text(21, 1, 1), "┌");
  EXPECT_NE(screen_->Text(21, 1, 38).find(" Data Stats "), std::string::npos);
  EXPECT_EQ(screen_->Text(58, 1, 1), "┐");
  EXPECT_EQ(screen_->Text(21, 22, 1), "└");
  EXPECT_EQ(screen_->Text(58, 22, 1), "┘");
  // The main screen stays visible in the margins.
  EXPECT_EQ(screen_->Text(0, 12, 21), left_margin);
  EXPECT_EQ(screen_->Text(59, 12, 21), right_margin);
  EXPECT_EQ(screen_->Text(20, 12, 1), " ");  // main screen, not the frame
  EXPECT_EQ(screen_->Text(59, 12, 1), " ");

  const char* lines[] = {
      " Lifetime Practice Time: 1h 0m 0s",
      "------------------------------------",
      "",
      " Current Session",
      " Total Words Played: 4",
      " Total IWR Matches: 3",
      " Active Play Time: 2m 5s",
      "",
      " IWR WORD    COUNT",
      "--------------------",
      " AND          1",
      " THE          2",
      "",
  };
  for (int i = 0; i < static_cast<int>(std::size(lines)); ++i) {
    std::string want = lines[i];
    want.resize(36, ' ');
    EXPECT_EQ(screen_->Text(22, 2 + i, 36), want) << "row " << i;
  }
  EXPECT_EQ(screen_->StyleAt(22, 2).Fg, ui::Color::Hex(0xFFFF00));
  EXPECT_EQ(screen_->StyleAt(40, 10).Bg, ui::Color::Hex(0x1B2B44));
  EXPECT_EQ(screen_->StyleAt(23, 10).Fg, ui::Color::Hex(0x00BFFF));
  // The text has the focus, so the arrows scroll it.
  EXPECT_NE(dynamic_cast<ui::TextView*>(app_->GetFocus()), nullptr);
}

TEST_F(StatsScreenTest, RunningSessionTimeLessPausesAndEscCloses) {
  Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(5);
  SetClockForTest([t0] { return t0 + std::chrono::seconds(200); });
  State().SessionStart = t0;
  State().PausedTotal = std::chrono::seconds(30);
  State().PlayState = StatePaused;
  State().PauseStart = t0 + std::chrono::seconds(190);
  EXPECT_EQ(FormatActive(CurrentStatsFigures().ActivePlayTime), "2m 40s");
  State().PlayState = StateStopped;
  EXPECT_EQ(FormatActive(CurrentStatsFigures().ActivePlayTime), "2m 50s");
  SetClockForTest(nullptr);

  CountWordPlayed("CQ", false);
  showStats();
  ASSERT_EQ(Front(), "stats");
  Press(ui::Key::kEscape);
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(app_->GetFocus(), static_cast<ui::Widget*>(Main().InputArea.get()));
}

}  // namespace
}  // namespace kivo::app
