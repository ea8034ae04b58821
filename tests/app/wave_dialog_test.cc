#include "app/wave_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/wave_estimate.h"
#include "morse/code_table.h"
#include "tests/app/dialog_harness.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;
using testing::DialogTest;

class WaveDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    config::UserSettings s = testing::SampleSettings();
    s.UseFarnsworth = false;
    s.UseStandard = true;
    s.EndSpeed = 0;
    s.SkipList = "";
    s.StartDelay = 0;
    s.IWREnabled = false;
    config::ReplaceSettings(s);
    morse::PublishCodeTables(morse::BuildCodeTables(false, false, false, false, "", ""));
  }

  // Runs the UI side until `done` holds (the worker posts and waits).
  template <typename Pred>
  void PumpUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      app_->RunQueued();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    app_->RunQueued();
  }

  std::string Status() const { return Main().StatusLine->GetText(); }
};

TEST_F(WaveDialogTest, SuccessTextAndHeight) {
  EXPECT_EQ(SuccessText("/data/out", {"/data/out/kivo_book_S20_1.wav", "/data/out/b.wav"}),
            "[white]Saved to:\n[#00BFFF]/data/out[-]\n" + std::string(46, '-') +
                "\n[white]kivo_book_S20_1.wav\n[white]b.wav\n\n[yellow]ESC to close[-]");
  EXPECT_EQ(SuccessHeight(0), 10);
  EXPECT_EQ(SuccessHeight(3), 13);
  EXPECT_EQ(SuccessHeight(12), 22);
  EXPECT_EQ(SuccessHeight(20), 22);
  // Relative to the working directory and to the home directory: absolute.
  EXPECT_EQ(AbsoluteFolder("out/./x"), (root_ / "work" / "out" / "x").string());
  testing::fs::path home = root_ / "home";
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(AbsoluteFolder("~/waves"), (home / "waves").string());
}

TEST_F(WaveDialogTest, SuccessScreenShowsTheFilesAndClosesWithEnterOrEsc) {
  for (ui::Key close : {ui::Key::kEnter, ui::Key::kEscape}) {
    showSuccessModal("out", {"out/a_S20_1.wav", "out/a_S20_2.wav", "out/a_S20_3.wav"});
    EXPECT_EQ(Front(), "success");
    app_->Draw();
    // 55 x 13 on 80 x 24: columns 13-67, rows 6-18 (from 1).
    EXPECT_EQ(screen_->Text(12, 5, 1), "┌");
    EXPECT_EQ(screen_->Text(66, 17, 1), "┘");
    EXPECT_NE(screen_->Line(5).find(" Files Generated Successfully "), std::string::npos);
    EXPECT_EQ(screen_->Text(13, 6, 9), "Saved to:");
    EXPECT_EQ(screen_->Text(13, 7, 5), "/tmp/");
    EXPECT_EQ(screen_->StyleAt(13, 7).fg, ui::Color::Hex(0x00BFFF));
    EXPECT_EQ(screen_->Text(13, 8, 46), std::string(46, '-'));
    EXPECT_EQ(screen_->Text(13, 9, 16), "a_S20_1.wav     ");
    EXPECT_EQ(screen_->Text(13, 11, 11), "a_S20_3.wav");
    EXPECT_EQ(screen_->Text(13, 13, 12), "ESC to close");
    EXPECT_EQ(screen_->StyleAt(13, 13).fg, ui::Color::Hex(0xFFFF00));
    Press(close);
    EXPECT_EQ(Front(), "main");
    EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  }
}

TEST_F(WaveDialogTest, MakeFoldersCreatesParentsAt0755) {
  const std::string deep = (root_ / "a" / "b" / "c").string();
  ASSERT_TRUE(MakeFolders(deep).ok());
  for (const fs::path& p : {root_ / "a", root_ / "a" / "b", root_ / "a" / "b" / "c"}) {
    struct stat st {};
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u & ~0022u) << p;
  }
  EXPECT_TRUE(MakeFolders(deep).ok());  // already there
  EXPECT_TRUE(MakeFolders("rel/x").ok());
  EXPECT_TRUE(fs::is_directory(root_ / "work" / "rel" / "x"));
  std::ofstream(root_ / "file") << "x";
  EXPECT_FALSE(MakeFolders((root_ / "file").string()).ok());
  EXPECT_FALSE(MakeFolders((root_ / "file" / "sub").string()).ok());
}

TEST_F(WaveDialogTest, ExportWorkerReportsProgressThenSuccess) {
  const std::string folder = (root_ / "out").string();
  ASSERT_TRUE(MakeFolders(folder).ok());
  WaveExportJob job{"CQ CQ DE K1ABC K1ABC K", folder, "kivo_t", 2, 10, 3};
  SetStatusLine(kExportStartedStatus);
  std::vector<std::string> statuses;
  std::thread worker = StartWaveExport(job);
  PumpUntil([&] {
    const std::string s = Status();
    if (statuses.empty() || statuses.back() != s) statuses.push_back(s);
    return Front() == "success";
  });
  worker.join();
  EXPECT_EQ(Status(), kExportDoneStatus);
  // 6 words at 2 per file: 3 files. The worker waits for each text to be
  // shown, so every one of them is seen.
  const std::string progress = std::string(kExportStartedStatus) + " [white]";
  EXPECT_EQ(statuses,
            (std::vector<std::string>{kExportStartedStatus, progress + "1 of 3 files written",
                                      progress + "2 of 3 files written",
                                      progress + "3 of 3 files written", kExportDoneStatus}));
  EXPECT_TRUE(fs::exists(folder + "/kivo_t_S20_3.wav"));
  EXPECT_FALSE(fs::exists(folder + "/kivo_t_S20_4.wav"));
  app_->Draw();
  EXPECT_NE(screen_->AllText().find("kivo_t_S20_3.wav"), std::string::npos);
}

TEST_F(WaveDialogTest, ProgressNeverOverwritesSomeoneElsesStatus) {
  const std::string folder = (root_ / "out").string();
  ASSERT_TRUE(MakeFolders(folder).ok());
  SetStatusLine(" [#00FF00]Playing");
  std::thread worker = StartWaveExport({"A B C D", folder, "p", 1, 10, 4});
  std::vector<std::string> statuses;
  PumpUntil([&] {
    statuses.push_back(Status());
    return Front() == "success";
  });
  worker.join();
  for (const std::string& s : statuses) {
    EXPECT_TRUE(s == " [#00FF00]Playing" || s == kExportDoneStatus) << s;
  }
}

TEST_F(WaveDialogTest, ExportFailureShowsTheErrorAndNoResultScreen) {
  // The folder is missing, so the first file cannot be written.
  const std::string folder = (root_ / "missing").string();
  std::thread worker = StartWaveExport({"CQ DE", folder, "p", 1, 10, 2});
  PumpUntil([&] { return Status().rfind(kExportFailedPrefix, 0) == 0; });
  worker.join();
  EXPECT_GT(Status().size(), std::string(kExportFailedPrefix).size());
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
}

}  // namespace
}  // namespace kivo::app
