#include "app/dialogs/error_modal.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/dialogs/dialog_harness.h"
#include "ui/modal.h"

namespace kivo::app {
namespace {

TEST(ErrorModalTextTest, HeadingOneLinePerMessageClosingLine) {
  EXPECT_EQ(ErrorModalText({"Tone clamped to 200-2000 Hz"}),
            "[yellow::b]Configuration Adjustments Required:[::-]\n\n"
            "- Tone clamped to 200-2000 Hz\n"
            "\n[white]Value(s) must be corrected to Save.[-]");
  EXPECT_EQ(ErrorModalText({"a", "b", "c"}),
            "[yellow::b]Configuration Adjustments Required:[::-]\n\n"
            "- a\n- b\n- c\n"
            "\n[white]Value(s) must be corrected to Save.[-]");
}

// The window stays centred, and its lines start in one column, so the
// "- " bullets stand under each other whatever the messages' lengths.
class ErrorModalTest : public testing::DialogTest {};

TEST_F(ErrorModalTest, ErrorListIsLeftAlignedInTheCentredWindow) {
  showErrorModal({"Tone clamped to 200-2000 Hz", "IWR speed", "A much longer third message"},
                 nullptr);
  ASSERT_EQ(Front(), "errorModal");
  auto* modal = dynamic_cast<ui::Modal*>(Main().MainPages->GetPage("errorModal"));
  ASSERT_NE(modal, nullptr);
  app_->Draw();
  const ui::Rect frame = modal->frame();
  // Centred on the 80 columns.
  EXPECT_LE(std::abs(frame.X - (80 - frame.right())), 1);
  std::vector<int> bullets;
  for (const char* m : {"- Tone clamped", "- IWR speed", "- A much longer"}) {
    const int row = RowOf(m);
    ASSERT_GE(row, 0) << m;
    bullets.push_back(ColumnOf(m, row));
  }
  EXPECT_EQ(bullets[0], bullets[1]);
  EXPECT_EQ(bullets[1], bullets[2]);
  const int heading = RowOf("Configuration Adjustments Required:");
  EXPECT_EQ(ColumnOf("Configuration", heading), bullets[0]);
  EXPECT_GT(bullets[0], frame.X + 1);
}

}  // namespace
}  // namespace kivo::app
