#include "app/cli/start_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/export/wave_estimate.h"
#include "app/session/file_loader.h"
#include "morse/code_table.h"
#include "tests/app/dialogs/dialog_harness.h"

namespace kivo::app::cli {
namespace {

namespace fs = std::filesystem;

class StartFileTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    morse::PublishCodeTables(morse::BuildCodeTables(false, false, false, false, "", ""));
  }
  // Runs the UI side until the input box holds `text` (the loader's last
  // step), so no loader outlives its test.
  void PumpUntilInputIs(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (InputText() != text && std::chrono::steady_clock::now() < deadline) {
      app_->RunQueued();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

// The file is in the input box at once: the first frame shows it.
TEST_F(StartFileTest, LoadsAsTheBrowserDoesBeforeTheFirstFrame) {
  fs::create_directories(root_ / "books");
  const fs::path book = root_ / "books" / "qso.txt";
  std::ofstream(book) << "cq cq\nde k1abc ~ k\n";
  SetInputText("old");
  std::string content;
  ASSERT_TRUE(ReadStartFile(book.string(), &content).ok());
  LoadStartFile(book.string(), content);
  // Line breaks (the last one too) become spaces; the dropped "~" leaves
  // its two spaces.
  EXPECT_EQ(InputText(), "CQ CQ DE K1ABC  K ");
  EXPECT_EQ(InputText(), PrepareFileText("cq cq\nde k1abc ~ k\n"));
  EXPECT_EQ(State().LoadedFileName, "qso.txt");
  EXPECT_EQ(State().LastFileDir, (root_ / "books").string());
  EXPECT_EQ(DefaultPrefix(State().LoadedFileName), "kivo_qso");
}

TEST_F(StartFileTest, ARelativePathAndAReadError) {
  std::ofstream(root_ / "work" / "a.txt") << "e e e";
  std::string content;
  ASSERT_TRUE(ReadStartFile("a.txt", &content).ok());
  LoadStartFile("a.txt", content);
  EXPECT_EQ(InputText(), "E E E");
  EXPECT_EQ(State().LastFileDir, (root_ / "work").string());

  // An unreadable file never reaches the input box: the start stops with
  // the reason.
  EXPECT_EQ(ReadStartFile("missing.txt", &content).message(),
            "cannot read missing.txt: No such file or directory");
  EXPECT_EQ(InputText(), "E E E");
}

}  // namespace
}  // namespace kivo::app::cli
