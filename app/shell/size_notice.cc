#include "app/shell/size_notice.h"

#include <algorithm>
#include <vector>

#include "base/utf8.h"
#include "ui/screen.h"
#include "ui/unicode.h"
#include "ui/word_wrap.h"

namespace kivo::app {

std::string TooSmallText() {
  return "terminal too small: needs " + std::to_string(kMinimumColumns) + "\u00D7" +
         std::to_string(kMinimumRows);
}

bool TooSmall(int columns, int rows) { return columns < kMinimumColumns || rows < kMinimumRows; }

NoticeKey SizeNoticeKey(const ui::KeyEvent& event, int columns, int rows) {
  if (!TooSmall(columns, rows)) return NoticeKey::kPass;
  if (event.IsCtrl('q') || event.IsCtrl('c')) return NoticeKey::kQuit;
  return NoticeKey::kDrop;
}

void DrawSizeNotice(ui::Screen& screen) {
  const int width = screen.Width();
  const int height = screen.Height();
  if (!TooSmall(width, height)) return;
  const ui::Style style{};
  screen.Clear(style);
  screen.HideCursor();
  if (width <= 0 || height <= 0) return;
  std::vector<std::string> rows = ui::WrapText(TooSmallText(), width);
  for (std::string& row : ui::WrapText(kTooSmallQuitText, width)) rows.push_back(std::move(row));
  const int count = static_cast<int>(rows.size());
  const int y0 = std::max(0, (height - count) / 2);
  for (int r = 0; r < count && y0 + r < height; ++r) {
    const std::vector<char32_t> text = utf8::Decode(rows[size_t(r)]);
    int length = 0;
    for (char32_t ch : text) length += std::max(0, ui::CharWidth(ch));
    int x = std::max(0, (width - length) / 2);
    for (char32_t ch : text) {
      const int w = std::max(0, ui::CharWidth(ch));
      if (x + w > width) break;
      screen.Put(x, y0 + r, ch, style);
      x += w;
    }
  }
}

}  // namespace kivo::app
