#include "app/dialogs/wave_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/export/wave_estimate.h"
#include "app/screens/screen_openers.h"
#include "morse/code_table.h"
#include "tests/app/dialogs/dialog_harness.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/input_field.h"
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
    const char* home = getenv("HOME");
    if (home != nullptr) old_home_ = home;
  }
  void TearDown() override {
    if (old_home_) {
      setenv("HOME", old_home_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    DialogTest::TearDown();
  }

  // Runs the UI side until `done` holds (the worker posts and waits). Runs
  // the posted functions one at a time, asking `done` after each, so
  // the predicate sees every state a function leaves on the screen.
  template <typename Pred>
  void PumpUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (!app_->RunOneQueued()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (app_->RunOneQueued()) done();
  }

  std::string Status() const { return Main().StatusLine->GetText(); }

  std::optional<std::string> old_home_;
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
    EXPECT_EQ(screen_->StyleAt(13, 7).Fg, ui::Color::Hex(0x00BFFF));
    EXPECT_EQ(screen_->Text(13, 8, 46), std::string(46, '-'));
    EXPECT_EQ(screen_->Text(13, 9, 16), "a_S20_1.wav     ");
    EXPECT_EQ(screen_->Text(13, 11, 11), "a_S20_3.wav");
    EXPECT_EQ(screen_->Text(13, 13, 12), "ESC to close");
    EXPECT_EQ(screen_->StyleAt(13, 13).Fg, ui::Color::Hex(0xFFFF00));
    Press(close);
    EXPECT_EQ(Front(), "main");
    EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  }
}

// Twenty files do not fit the 22-row window: its bottom edge says there is
// more until the user has scrolled to "ESC to close".
TEST_F(WaveDialogTest, ALongResultListShowsThereIsMore) {
  std::vector<std::string> files;
  for (int i = 1; i <= 20; ++i) files.push_back("out/book_S20_" + std::to_string(i) + ".wav");
  showSuccessModal("out", files);
  ASSERT_EQ(Front(), "success");
  // 22 rows on 24: rows 2-23 (from 1); the bottom edge is row 23.
  EXPECT_EQ(RowOf("ESC to close"), -1);
  EXPECT_NE(Row(22).find("▼ more"), std::string::npos) << Row(22);
  for (int i = 0; i < 12; ++i) Press(ui::Key::kDown);
  EXPECT_NE(RowOf("ESC to close"), -1);
  EXPECT_EQ(Row(22).find("▼ more"), std::string::npos) << Row(22);
  EXPECT_NE(Row(1).find("▲"), std::string::npos) << Row(1);
  // A short list has no mark.
  Press(ui::Key::kEscape);
  showSuccessModal("out", {"out/a_S20_1.wav"});
  EXPECT_EQ(screen_->AllText().find("more"), std::string::npos);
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

namespace kivo::app {
namespace {

class WaveModalTest : public WaveDialogTest {
 protected:
  void SetUp() override {
    WaveDialogTest::SetUp();
    Openers().showWaveModal = showWaveModal;
  }
  void TearDown() override {
    Openers() = ScreenOpeners{};
    WaveDialogTest::TearDown();
  }
  // 100 words in 600 bytes.
  static std::string HundredWords() {
    std::string t;
    for (int i = 0; i < 99; ++i) t += "abcde ";
    return t + "abcdef";
  }
  ui::InputField* Field(const std::string& label) {
    auto* f = dynamic_cast<ui::InputField*>(app_->GetFocus());
    for (int i = 0; i < 8 && (f == nullptr || f->GetLabel() != label); ++i) {
      Press(ui::Key::kTab);
      f = dynamic_cast<ui::InputField*>(app_->GetFocus());
    }
    EXPECT_NE(f, nullptr) << label;
    return f;
  }
  void Clear(ui::InputField* f) {
    while (!f->GetText().empty()) Press(ui::Key::kBackspace);
  }
};

TEST_F(WaveModalTest, OpensWithDefaultsAndRecomputesLive) {
  SetInputText(HundredWords());
  State().LoadedFileName = "book.txt";
  Press(ui::KeyEvent::Ctrl('w'));
  ASSERT_EQ(Front(), "waveConfig");
  app_->Draw();
  const std::string all = screen_->AllText();
  EXPECT_NE(all.find(" Generate Wave Files (ESC To Cancel) "), std::string::npos) << all;
  EXPECT_NE(all.find("Generating up to 1 files (Max 10 mins each)"), std::string::npos) << all;
  EXPECT_NE(all.find("~12.6 MB | (~12.6 MB max per file)"), std::string::npos) << all;
  // 65 x 22 on 80 x 24: columns 8-72; the 2 spare rows split 1 : 4, so the
  // frame starts on the first row.
  EXPECT_EQ(screen_->Text(7, 0, 1), "┌");
  EXPECT_EQ(screen_->Text(71, 21, 1), "┘");

  EXPECT_EQ(Field("Save Directory:")->GetText(), (root_ / "work").string());
  EXPECT_EQ(Field("File Prefix:")->GetText(), "kivo_book");
  ui::InputField* minutes = Field("Minutes/File:");
  EXPECT_EQ(minutes->GetText(), "10");
  // The field's background is dark green while focused.
  EXPECT_EQ(minutes->field_style().Bg, ui::Color::Hex(0x006400));

  // Letters, 0 and 61 are refused; an emptied field counts as 10.
  Clear(minutes);
  Type("x0");
  EXPECT_EQ(minutes->GetText(), "");
  Type("61");
  EXPECT_EQ(minutes->GetText(), "6");
  Press(ui::Key::kBackspace);
  Type("1");
  EXPECT_EQ(minutes->GetText(), "1");
  ui::InputField* files = Field("Number Of Files:");
  EXPECT_EQ(files->GetText(), "6");
  app_->Draw();
  EXPECT_NE(screen_->AllText().find("Generating up to 6 files (Max 1 mins each)"),
            std::string::npos);

  // Number Of Files: a lone minus is let through, letters are not; the
  // information text follows the field.
  Clear(files);
  Type("-");
  EXPECT_EQ(files->GetText(), "-");
  Clear(files);
  Type("4a");
  EXPECT_EQ(files->GetText(), "4");
  app_->Draw();
  EXPECT_NE(screen_->AllText().find("Generating up to 4 files (Max 1 mins each)"),
            std::string::npos);

  Press(ui::Key::kEscape);
  EXPECT_EQ(Front(), "main");
}

TEST_F(WaveModalTest, NothingForATextWithoutWords) {
  SetInputText("~~ {} ~");
  Press(ui::KeyEvent::Ctrl('w'));
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(DefaultPrefix(State().LoadedFileName), "kivo_export");
}

TEST_F(WaveModalTest, SaveCreatesTheFolderAndExports) {
  const fs::path home = root_ / "home";
  setenv("HOME", home.c_str(), 1);
  SetInputText("cq cq de k1abc k1abc k");
  Press(ui::KeyEvent::Ctrl('w'));
  ASSERT_EQ(Front(), "waveConfig");
  ui::InputField* folder = Field("Save Directory:");
  Clear(folder);
  Type("  ~/waves/today  ");
  Field("Minutes/File:");
  // Tab on to the Save button and press it.
  while (dynamic_cast<ui::Button*>(app_->GetFocus()) == nullptr) Press(ui::Key::kTab);
  ASSERT_EQ(dynamic_cast<ui::Button*>(app_->GetFocus())->GetLabel(), "Save");
  Press(ui::Key::kEnter);
  EXPECT_NE(Front(), "waveConfig");
  PumpUntil([&] { return Front() == "success"; });
  EXPECT_EQ(Status(), kExportDoneStatus);
  const fs::path out = home / "waves" / "today";
  EXPECT_TRUE(fs::is_directory(out));
  EXPECT_TRUE(fs::exists(out / "kivo_export_S20_1.wav"));
  app_->Draw();
  EXPECT_NE(screen_->AllText().find(out.string()), std::string::npos) << screen_->AllText();
  EXPECT_NE(screen_->AllText().find("kivo_export_S20_1.wav"), std::string::npos);
}

TEST_F(WaveModalTest, FormatDropDownStartsAtWavAndSetsEstimateExtensionAndStatus) {
  SetInputText(HundredWords());
  State().LoadedFileName = "book.txt";
  Press(ui::KeyEvent::Ctrl('w'));
  ASSERT_EQ(Front(), "waveConfig");
  app_->Draw();
  // The whole form still fits in the frame, WAV shown first.
  const int format_row = screen_->AllText().find("Format:") == std::string::npos ? -1 : 0;
  EXPECT_EQ(format_row, 0) << screen_->AllText();
  EXPECT_NE(screen_->AllText().find("WAV"), std::string::npos);
  EXPECT_NE(screen_->AllText().find("Save"), std::string::npos) << screen_->AllText();
  EXPECT_EQ(screen_->Text(71, 21, 1), "┘");

  // Tab to the drop-down and choose MP3, the last format.
  ui::DropDown* format = nullptr;
  for (int i = 0; i < 8 && format == nullptr; ++i) {
    Press(ui::Key::kTab);
    format = dynamic_cast<ui::DropDown*>(app_->GetFocus());
  }
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->CurrentText(), "WAV");
  Press(ui::Key::kEnter);
  Press(ui::Key::kEnd);
  Press(ui::Key::kEnter);
  EXPECT_EQ(format->CurrentText(), "MP3");
  app_->Draw();
  // 10 minutes at 240 000 bytes a minute.
  EXPECT_NE(screen_->AllText().find("~2.3 MB | (~2.3 MB max per file)"), std::string::npos)
      << screen_->AllText();

  const fs::path home = root_ / "home";
  setenv("HOME", home.c_str(), 1);
  ui::InputField* folder = Field("Save Directory:");
  Clear(folder);
  Type("~/mp3");
  while (dynamic_cast<ui::Button*>(app_->GetFocus()) == nullptr) Press(ui::Key::kTab);
  Press(ui::Key::kEnter);
  EXPECT_EQ(Status(), ExportStartedStatus(morse::AudioFileFormat::Mp3));
  PumpUntil([&] { return Front() == "success"; });
  EXPECT_EQ(Status(), " [#00FF00]MP3 files generated successfully!");
  EXPECT_TRUE(fs::exists(home / "mp3" / "kivo_book_S20_1.mp3"));
  EXPECT_FALSE(fs::exists(home / "mp3" / "kivo_book_S20_1.wav"));
}

TEST_F(WaveModalTest, FolderThatCannotBeCreatedKeepsTheDialog) {
  std::ofstream(root_ / "work" / "plain") << "x";
  SetInputText("cq de");
  Press(ui::KeyEvent::Ctrl('w'));
  ui::InputField* folder = Field("Save Directory:");
  Clear(folder);
  Type("plain/sub");
  while (dynamic_cast<ui::Button*>(app_->GetFocus()) == nullptr) Press(ui::Key::kTab);
  Press(ui::Key::kEnter);
  EXPECT_EQ(Front(), "waveConfig");
  EXPECT_EQ(Status(), kCannotCreateFolderStatus);
  // Cancel closes it and focuses the input box.
  Press(ui::Key::kTab);
  ASSERT_EQ(dynamic_cast<ui::Button*>(app_->GetFocus())->GetLabel(), "Cancel");
  Press(ui::Key::kEnter);
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
}

}  // namespace
}  // namespace kivo::app
