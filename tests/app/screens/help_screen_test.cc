#include "app/screens/help_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/screens/help_export.h"
#include "app/screens/help_text.h"
#include "app/screens/screen_openers.h"
#include "base/utf8.h"
#include "tests/app/dialogs/dialog_harness.h"
#include "ui/button.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;

class HelpScreenTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    screen_->Resize(100, 30);
    Openers().showHelp = showHelp;
    Openers().showAbout = showAbout;
  }
  void TearDown() override {
    Openers() = ScreenOpeners{};
    DialogTest::TearDown();
  }
  std::string Status() const { return Main().StatusLine->GetText(); }
  // From the text view, Tab to the buttons and on to `label`; press it.
  void PressButton(const std::string& label) {
    Press(ui::Key::kTab);
    for (int i = 0; i < 3; ++i) {
      auto* b = dynamic_cast<ui::Button*>(app_->GetFocus());
      ASSERT_NE(b, nullptr);
      if (b->GetLabel() == label) {
        Press(ui::Key::kEnter);
        return;
      }
      Press(ui::Key::kTab);
    }
    FAIL() << "no button " << label;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(HelpScreenTest, ShowsTheManualWithButtonsAndHint) {
  Press(ui::Key::kF1);
  ASSERT_EQ(Front(), "help");
  auto* text = dynamic_cast<ui::TextView*>(app_->GetFocus());
  ASSERT_NE(text, nullptr);
  // At 90 columns every line and table fits as written.
  EXPECT_EQ(text->GetText(), HelpTextForScreen(HelpText(), 88));
  app_->Draw();
  // 90 x 26 on 100 x 30: columns 6-95, rows 3-28 (from 1).
  EXPECT_EQ(screen_->Text(5, 2, 1), "┌");
  EXPECT_EQ(screen_->Text(94, 27, 1), "┘");
  EXPECT_NE(screen_->Line(2).find(" Help Information "), std::string::npos);
  // Under the text, the keys that work and where the view stands.
  EXPECT_NE(screen_->Line(26).find("PgUp PgDn Home End scroll  Tab buttons  Esc close  1-"),
            std::string::npos)
      << screen_->Line(26);
  EXPECT_EQ(screen_->Line(26).find("Cursor Up/Down"), std::string::npos);
  EXPECT_NE(screen_->AllText().find("Save to kivo_help.html"), std::string::npos);
  EXPECT_NE(screen_->AllText().find("ESC to Close"), std::string::npos);
  EXPECT_NE(screen_->AllText().find("Welcome to KIVO"), std::string::npos);
  // The body's default colour is white, on the dialog background.
  EXPECT_EQ(screen_->StyleAt(7, 10).Bg, ui::Color::Hex(0x1B2B44));

  // The cursor keys scroll the text.
  Press(ui::Key::kDown);
  Press(ui::Key::kDown);
  EXPECT_GT(text->GetScrollOffset(), 0);

  PressButton("ESC to Close");
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  Press(ui::Key::kF1);
  Press(ui::Key::kEscape);
  EXPECT_EQ(Front(), "main");
}

TEST_F(HelpScreenTest, SaveExportsTheManualAndReplacesIt) {
  const fs::path file = root_ / "work" / "kivo_help.html";
  std::ofstream(file) << "old";
  Press(ui::Key::kF1);
  PressButton("Save to kivo_help.html");
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  EXPECT_EQ(Status(), " [#00FF00]Help manual exported to kivo_help.html![-]");
  const std::string page = Read(file);
  EXPECT_NE(page.find("&lt;AR&gt;"), std::string::npos);
  EXPECT_NE(page.find("<span style='color: #00FF00; font-weight: bold;'>"), std::string::npos);
  EXPECT_EQ(page, BuildHelpPage(ConvertHelpToHTML(HelpText())));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST_F(HelpScreenTest, FailedExportIsReportedAndTheScreenCloses) {
  // A folder in the file's place cannot be replaced by the page (this holds
  // for every user, root included).
  fs::create_directory(root_ / "work" / "kivo_help.html");
  Press(ui::Key::kF1);
  PressButton("Save to kivo_help.html");
  EXPECT_EQ(Status(), " [red]Failed to export HTML file.[-]");
  EXPECT_EQ(Front(), "main");
  EXPECT_TRUE(fs::is_directory(root_ / "work" / "kivo_help.html"));
}

TEST_F(HelpScreenTest, ReadOnlyWorkingDirectoryIsReportedOnTheStatusLine) {
  const fs::path work = root_ / "work";
  fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec);
  // Privileges that ignore permission bits: a folder where nobody creates files.
  const fs::path unwritable = ::access(work.c_str(), W_OK) == 0 ? fs::path("/proc") : work;
  fs::current_path(unwritable);
  Press(ui::Key::kF1);
  PressButton("Save to kivo_help.html");
  fs::current_path(work);
  fs::permissions(work, fs::perms::owner_all);
  EXPECT_EQ(Status(), " [red]Failed to export HTML file.[-]");
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
  EXPECT_FALSE(fs::exists(unwritable / "kivo_help.html"));
}

TEST_F(HelpScreenTest, AboutShowsNameVersionAndTerms) {
  Press(ui::KeyEvent::Ctrl('b'));
  ASSERT_EQ(Front(), "about");
  auto* view = dynamic_cast<ui::TextView*>(app_->GetFocus());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetText(), AboutText());
  app_->Draw();
  EXPECT_NE(screen_->Line(2).find(" About (cursor) "), std::string::npos);
  EXPECT_NE(screen_->AllText().find("Version 1.1.0"), std::string::npos);
  Press(ui::Key::kEscape);
  EXPECT_EQ(Front(), "main");
  EXPECT_EQ(app_->GetFocus(), Main().InputArea.get());
}

TEST_F(HelpScreenTest, NeitherOpensDuringASession) {
  for (PlayStateValue state : {StatePlaying, StatePaused}) {
    State().PlayState = state;
    Press(ui::Key::kF1);
    Press(ui::KeyEvent::Ctrl('b'));
    EXPECT_EQ(Front(), "main");
  }
}

}  // namespace
}  // namespace kivo::app

namespace kivo::app {
namespace {

class NarrowHelpTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Openers().showHelp = showHelp;
  }
};

// On 80 x 24 and 60 x 20 the window is the whole screen; scrolled from top
// to bottom, every table row shown ends at the window's inner edge and no
// row of text runs into the border.
TEST_F(NarrowHelpTest, TheManualStaysReadableOnSmallTerminals) {
  for (const auto& size : {std::pair{80, 24}, std::pair{60, 20}}) {
    const int w = size.first, h = size.second;
    SCOPED_TRACE(w);
    Resize(w, h);
    Press(ui::Key::kF1);
    ASSERT_EQ(Front(), "help");
    auto* text = dynamic_cast<ui::TextView*>(app_->GetFocus());
    ASSERT_NE(text, nullptr);
    ExpectFrame(0, 0, w, h, " Help Information ");
    int table_rows = 0;
    for (int page = 0; page < 80; ++page) {
      app_->Draw();
      for (int y = 1; y < text->rect().bottom(); ++y) {
        const std::string inner = screen_->Text(1, y, w - 2);
        if (inner.starts_with('|')) {
          ++table_rows;
          EXPECT_EQ(inner.back(), '|') << inner;
        }
      }
      const int before = text->GetScrollOffset();
      Press(ui::Key::kPageDown);
      if (text->GetScrollOffset() == before) break;
    }
    // All three tables were seen (their rows counted once per page).
    EXPECT_GT(table_rows, 40);
    Press(ui::Key::kEscape);
  }
}

TEST(HelpHintTextTest, KeysAndPositionShortenedToTheWidth) {
  EXPECT_EQ(HelpHintText(20, 20, 230, 88),
            " \u2191\u2193 PgUp PgDn Home End scroll  Tab buttons  Esc close  21-40/230 ");
  // All of it shown: no position.
  EXPECT_EQ(HelpHintText(0, 20, 12, 88),
            " \u2191\u2193 PgUp PgDn Home End scroll  Tab buttons  Esc close ");
  EXPECT_NE(HelpHintText(220, 20, 230, 88).find("  221-230/230 "), std::string::npos);
  for (int width : {88, 60, 40, 20, 10}) {
    const std::string hint = HelpHintText(20, 20, 230, width);
    EXPECT_LE(static_cast<int>(utf8::Length(hint)), width) << hint;
    EXPECT_NE(hint.find("Esc close"), std::string::npos) << hint;
  }
}

}  // namespace
}  // namespace kivo::app
