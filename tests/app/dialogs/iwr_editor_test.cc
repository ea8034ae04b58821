#include "app/dialogs/iwr_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "morse/code_table.h"
#include "tests/app/dialogs/dialog_harness.h"
#include "ui/flex.h"

namespace kivo::app {
namespace {

using testing::DialogTest;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

class IWREditorTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    fs::create_directories(root_ / "config/KIVO");
    morse::RebuildMorseTable(false, false, false, "", "");
    morse::ActiveIWRManager.store(&manager_);
  }
  void TearDown() override {
    morse::ActiveIWRManager.store(nullptr);
    DialogTest::TearDown();
  }
  static void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  ui::TextArea* Area() { return dynamic_cast<ui::TextArea*>(Focus()); }
};

TEST_F(IWREditorTest, OpensTheWorkingCopyAtItsPlace) {
  WriteFile(root_ / "config/KIVO/kivoIWR.txt", "cfg\n");  // left alone
  WriteFile("kivoIWR.txt", "# list\nthe\n");
  auto returnTo = std::make_shared<ui::TextArea>();
  showIWREditModal(returnTo);
  EXPECT_THAT(PageNames(), ElementsAre("main", "iwredit"));
  // 75 x 24 on 80 x 24: columns 3-77; the text takes all rows but the
  // last three, the buttons those.
  ExpectFrame(2, 0, 75, 21, " Editing: kivoIWR.txt ");
  ASSERT_NE(Area(), nullptr);
  EXPECT_EQ(Area()->GetText(), "# list\nthe\n");
  EXPECT_EQ(Area()->cursor(), 0u);
  EXPECT_EQ(screen_->StyleAt(10, 5).Bg, ui::Color::Hex(0x000000));
  EXPECT_EQ(RowOf("Save"), 21);
  EXPECT_EQ(screen_->StyleAt(40, 21).Bg, ui::Color::Hex(0x1B2B44));
  Press(ui::Key::kTab);
  EXPECT_THAT(ButtonLabels(), ElementsAre("Save", "Cancel"));
}

TEST_F(IWREditorTest, SaveWritesTheTidiedTextReloadsAndReturnsTheFocus) {
  WriteFile(root_ / "config/KIVO/kivoIWR.txt", "#note\r\n\r\nthe\n");
  auto returnTo = std::make_shared<ui::TextArea>();
  Main().MainLayout->AddItem(returnTo, 1, 0, false);  // somewhere in the tree
  showIWREditModal(returnTo);
  EXPECT_NE(RowOf(" Editing: " + (root_ / "config/KIVO/kivoIWR.txt").string()), -1);
  Area()->SetCursor(Area()->GetText().size());
  Type("  qrz*   73 \n * ");
  Press(ui::Key::kTab);
  PressButton("Save");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(returnTo.get()));
  EXPECT_EQ(ReadFile(root_ / "config/KIVO/kivoIWR.txt"), "#note\r\n\r\nTHE\nQRZ* 73");
  EXPECT_TRUE(manager_.Contains("QRZ?"));
  EXPECT_TRUE(manager_.Contains("73"));
  EXPECT_FALSE(fs::exists("kivoIWR.txt"));
}

TEST_F(IWREditorTest, CancelAfterChangesLeavesBothCopiesUntouched) {
  WriteFile(root_ / "config/KIVO/kivoIWR.txt", "cfg\n");
  WriteFile("kivoIWR.txt", "# list\r\nthe\n");
  showIWREditModal({});
  Type("cq de ");
  Press(ui::Key::kTab);
  PressButton("Cancel");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_EQ(ReadFile("kivoIWR.txt"), "# list\r\nthe\n");
  EXPECT_EQ(ReadFile(root_ / "config/KIVO/kivoIWR.txt"), "cfg\n");
}

TEST_F(IWREditorTest, MissingFileShowsTheErrorLineAndCancelWritesNothing) {
  fs::remove(root_ / "config/KIVO/kivoIWR.txt");
  showIWREditModal({});
  EXPECT_EQ(Area()->GetText(), "# Error loading IWR file or file not found.\n");
  Type("cq");
  Press(ui::Key::kTab);
  PressButton("Cancel");
  EXPECT_THAT(PageNames(), ElementsAre("main"));
  EXPECT_EQ(Focus(), static_cast<ui::Widget*>(Main().InputArea.get()));
  EXPECT_FALSE(fs::exists(root_ / "config/KIVO/kivoIWR.txt"));
  EXPECT_FALSE(fs::exists("kivoIWR.txt"));

  // Saving creates the file with the comment line and what was typed.
  showIWREditModal({});
  Area()->SetCursor(Area()->GetText().size());
  Type("cq de");
  Press(ui::Key::kTab);
  PressButton("Save");
  EXPECT_EQ(ReadFile(root_ / "config/KIVO/kivoIWR.txt"),
            "# Error loading IWR file or file not found.\nCQ DE");
}

}  // namespace
}  // namespace kivo::app
