#include "app/shell/size_notice.h"

#include <algorithm>
#include <vector>

#include "base/utf8.h"
#include "ui/screen.h"

namespace kivo::app {

std::string TooSmallText() {
  return "terminal too small: needs " + std::to_string(kMinimumColumns) + "\u00D7" +
         std::to_string(kMinimumRows);
}

bool TooSmall(int columns, int rows) { return columns < kMinimumColumns || rows < kMinimumRows; }

void DrawSizeNotice(ui::Screen& screen) {
  const int width = screen.Width();
  const int height = screen.Height();
  if (!TooSmall(width, height)) return;
  const ui::Style style{};
  screen.Clear(style);
  screen.HideCursor();
  if (width <= 0 || height <= 0) return;
  const std::vector<char32_t> text = utf8::Decode(TooSmallText());
  const int length = static_cast<int>(text.size());
  const int x0 = std::max(0, (width - length) / 2);
  const int y = height / 2;
  for (int i = 0; i < length && x0 + i < width; ++i) screen.Put(x0 + i, y, text[size_t(i)], style);
}

}  // namespace kivo::app
