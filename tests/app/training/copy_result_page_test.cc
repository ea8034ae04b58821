// The copy result page on a resized terminal: the sent and copied rows are
// aligned for the page's width, so after a resize a wrong character's copy
// still stands under it.
#include "app/training/copy_result_page.h"

#include <gtest/gtest.h>

#include <string>

#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "morse/code_table.h"
#include "training/copy_score.h"
#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::app {
namespace {

// The column of the last `ch` on the last row that holds `word`, and that
// row; -1 when none does.
std::pair<int, int> LastOf(const ui::MemoryScreen& screen, const std::string& word, char ch) {
  for (int y = screen.Height() - 1; y >= 0; --y) {
    const std::string line = screen.Line(y);
    const size_t at = line.rfind(word);
    if (at == std::string::npos) continue;
    return {static_cast<int>(line.rfind(ch, at + word.size())), y};
  }
  return {-1, -1};
}

TEST(CopyResultPageTest, TheCopyStaysUnderTheSentTextThroughAResize) {
  ResetAppState();
  auto screen = std::make_shared<ui::MemoryScreen>(100, 24);
  auto app = std::make_shared<ui::Application>();
  app->SetScreen(screen);
  BuildMainScreen(app);
  app->Draw();
  // Fifteen words, the last copied with one wrong letter: one pair of rows
  // at 100 columns, two at 60.
  std::string sent, copied;
  for (int i = 0; i < 15; ++i) {
    sent += (i ? " " : "") + std::string("PARIS");
    copied += (i ? " " : "") + std::string(i == 14 ? "PARSS" : "PARIS");
  }
  const training::CopyScore score = training::ScoreCopy(
      sent, copied,
      training::BuildSoundKeys(morse::BuildCodeTables(false, false, false, false, "", "")));
  ShowCopyResult(score, "", {});
  for (auto [w, h] : {std::pair{100, 24}, {60, 20}, {100, 24}}) {
    screen->Resize(w, h);
    app->Draw();
    const auto [x, y] = LastOf(*screen, "PARIS", 'I');
    ASSERT_GE(y, 0) << screen->AllText();
    EXPECT_EQ(screen->Text(x, y + 1, 1), "S") << w << "x" << h << "\n" << screen->AllText();
  }
}

}  // namespace
}  // namespace kivo::app
