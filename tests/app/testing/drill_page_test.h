// A fixture base for the drill pages' tests: the real main screen on an
// 80x24 in-memory screen, the event loop on a thread of its own (started by
// the test), a private configuration and history folder, Standard timing at
// 20 wpm and 600 Hz, and the process's fake sound device (link
// tests/morse/testing/fake_audio_device.cc). TearDown stops the loop and
// removes the folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/screens/global_keys.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/training/history_access.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "tests/app/testing/ui_loop_test.h"
#include "tests/morse/testing/fake_audio_device.h"
#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::testing {

class DrillPageTest : public UILoopTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kivo_drill_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    app::ResetAppState();
    app::ResetHistoryForTesting();
    config::UserSettings s;
    s.UseStandard = true;
    s.CharacterSpeed = 20;
    s.EffectiveSpeed = 20;
    s.Tone = 600;
    config::ReplaceSettings(s);
    morse::RebuildMorseTable(false, false, false, "", "");
    morse::testing::InstalledFakeDevice();
    screen_ = std::make_shared<ui::MemoryScreen>(80, 24);
    app_ = std::make_shared<ui::Application>();
    app_->SetScreen(screen_);
    app::BuildMainScreen(app_);
    app::InstallGlobalKeys(manager_);
  }
  void TearDown() override {
    StopLoop();
    app::ResetHistoryForTesting();
    std::filesystem::remove_all(root_);
  }

  // The whole screen as drawn now, a line each.
  std::string Screen() {
    return OnUI([&] { return DrawnScreen(); });
  }
  // Waits until the screen holds every one of `texts` at once.
  bool ScreenShows(std::initializer_list<std::string> texts) {
    return WaitFor([&] {
      const std::string all = DrawnScreen();
      for (const std::string& t : texts)
        if (all.find(t) == std::string::npos) return false;
      return true;
    });
  }
  bool ScreenShows(const std::string& text) { return ScreenShows({text}); }

  // The history file the drills write (open it read-only).
  std::string HistoryFile() const { return (root_ / "data" / "KIVO" / "kivo_history.db").string(); }

  std::filesystem::path root_;
  std::shared_ptr<ui::MemoryScreen> screen_;
  morse::IWRManager manager_;

 private:
  // UI thread only.
  std::string DrawnScreen() {
    app_->Draw();
    std::string all;
    for (int y = 0; y < screen_->Height(); ++y) all += screen_->Line(y) + "\n";
    return all;
  }
};

}  // namespace kivo::testing
