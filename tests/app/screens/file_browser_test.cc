#include "app/screens/file_browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/screens/screen_openers.h"
#include "app/session/playback.h"
#include "app/shell/status_lines.h"
#include "morse/code_table.h"
#include "tests/app/dialogs/dialog_harness.h"
#include "tests/testing/unprivileged.h"
#include "ui/list.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;

class FileBrowserTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    morse::PublishCodeTables(morse::BuildCodeTables(false, false, false, false, "", ""));
    Openers().showFile = showFile;
    fs::create_directories(root_ / "work" / "books");
    // "@" has no code without extended punctuation: it goes, its spaces stay.
    std::ofstream(root_ / "work" / "books" / "moby.txt") << "cq cq\nde @ k1abc";
    std::ofstream(root_ / "work" / "notes.TXT") << "x";
  }
  void TearDown() override {
    Openers() = ScreenOpeners{};
    DialogTest::TearDown();
  }
  ui::List* List() { return dynamic_cast<ui::List*>(app_->GetFocus()); }
  void Choose(const std::string& text) {
    ui::List* list = List();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->ItemCount(); ++i) {
      if (list->GetItemText(i) == text) {
        list->SetCurrentItem(i);
        Press(ui::Key::kEnter);
        return;
      }
    }
    FAIL() << "no line " << text;
  }
  // Lets the loader's worker reach the UI thread until the browser closes.
  void PumpUntilClosed() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Main().MainPages->HasPage("file") && std::chrono::steady_clock::now() < deadline) {
      app_->RunQueued();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(FileBrowserTest, ListsTheWorkingDirectoryInItsFrame) {
  Press(ui::KeyEvent::Ctrl('f'));
  ASSERT_EQ(Front(), "file");
  ASSERT_NE(List(), nullptr);
  ASSERT_EQ(List()->ItemCount(), 2);
  EXPECT_EQ(List()->GetItemText(0), "..");
  EXPECT_EQ(List()->GetItemText(1), "[#00BFFF]books/");
  app_->Draw();
  // 40 x 20 on 80 x 24: columns 21-60, rows 3-22 (from 1).
  EXPECT_EQ(screen_->Text(20, 2, 1), "┌");
  EXPECT_EQ(screen_->Text(59, 21, 1), "┘");
  EXPECT_NE(screen_->Line(2).find(" Input Files (cursor & Enter) "), std::string::npos);
  EXPECT_EQ(screen_->Text(21, 4, 6), "books/");
  EXPECT_EQ(screen_->StyleAt(21, 4).Fg, ui::Color::Hex(0x00BFFF));
  Press(ui::Key::kEscape);
  EXPECT_EQ(Front(), "main");
}

TEST_F(FileBrowserTest, LoadsAFileIntoTheInputBoxInTheReadyState) {
  State().PlayState = StateStopped;
  Press(ui::KeyEvent::Ctrl('f'));
  Choose("[#00BFFF]books/");
  EXPECT_EQ(List()->GetItemText(2), "moby.txt");
  Choose("moby.txt");
  EXPECT_EQ(State().LoadedFileName, "moby.txt");
  EXPECT_EQ(State().LastFileDir, (root_ / "work" / "books").string());
  PumpUntilClosed();
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(InputText(), "CQ CQ DE  K1ABC");
  EXPECT_EQ(Main().InputArea->cursor(), 0u);
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  EXPECT_EQ(State().PlayState, StateReady);
  EXPECT_EQ(Main().StatusLine->GetText(), kReadyStatus);
  EXPECT_NE(Main().MenuBar->GetText().find("W[white]ave"), std::string::npos);

  // The text-changed handler is attached again: an edit in the stopped
  // state turns it ready.
  State().PlayState = StateStopped;
  refreshUI(StateStopped);
  Type("x");
  EXPECT_EQ(State().PlayState, StateReady);
}

TEST_F(FileBrowserTest, LoadingWhilePausedStopsTheSessionFirst) {
  State().PlayState = StatePaused;
  State().SessionStart = Now() - std::chrono::seconds(5);
  State().PauseStart = Now();
  Press(ui::KeyEvent::Ctrl('f'));
  Choose("[#00BFFF]books/");
  Choose("moby.txt");
  PumpUntilClosed();
  EXPECT_EQ(State().PlayState, StateReady);
  EXPECT_EQ(InputText(), "CQ CQ DE  K1ABC");
  EXPECT_GT(State().LockedPlayTime.count(), 0);  // the play time was accounted
}

TEST_F(FileBrowserTest, VanishedEntryShowsTheErrorInTheInputBox) {
  Press(ui::KeyEvent::Ctrl('f'));
  fs::remove_all(root_ / "work" / "books");
  Choose("[#00BFFF]books/");
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(InputText().rfind("Error finding file: " + (root_ / "work" / "books").string() +
                                  "\nNo such file or directory",
                              0),
            0u)
      << InputText();
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
}

// A file that goes away after it was chosen fails the loader's read (for
// every user, root included).
TEST_F(FileBrowserTest, FileGoneBeforeTheReadShowsTheReadError) {
  const fs::path book = root_ / "work" / "books" / "moby.txt";
  Press(ui::KeyEvent::Ctrl('f'));
  Choose("[#00BFFF]books/");
  // Enter on moby.txt without running the update queue: the loader's stop
  // stays queued, so the file is gone before the loader can read it.
  List()->SetCurrentItem(2);
  ASSERT_EQ(List()->GetItemText(2), "moby.txt");
  app_->HandleKey(ui::KeyEvent::Special(ui::Key::kEnter));
  fs::remove(book);
  PumpUntilClosed();
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(InputText(), "Error reading file: " + book.string() + ": No such file or directory");
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  EXPECT_EQ(State().LoadedFileName, "moby.txt");
}

TEST_F(FileBrowserTest, UnreadableFileShowsTheReadError) {
  const fs::path locked = root_ / "work" / "books" / "moby.txt";
  EXPECT_TRUE(kivo::testing::RunUnprivileged({root_.string()}, [&] {
    fs::permissions(locked, fs::perms::none);
    Press(ui::KeyEvent::Ctrl('f'));
    Choose("[#00BFFF]books/");
    Choose("moby.txt");
    PumpUntilClosed();
    EXPECT_EQ(InputText(), "Error reading file: " + locked.string() + ": Permission denied");
    EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  }));
}

}  // namespace
}  // namespace kivo::app
