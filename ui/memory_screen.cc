#include "ui/memory_screen.h"

#include <algorithm>

#include "base/utf8.h"

namespace kivo::ui {

void MemoryScreen::ShowCursor(int x, int y) {
  cursor_visible_ = true;
  cursor_x_ = x;
  cursor_y_ = y;
}

std::string MemoryScreen::Text(int x, int y, int width) const {
  std::string out;
  if (y < 0 || y >= Height()) return out;
  for (int col = std::max(x, 0); col < std::min(x + width, Width()); ++col) {
    const Cell& c = cells_.At(col, y);
    if (c.Continuation) continue;
    utf8::Append(c.Ch, &out);
    for (char32_t m : c.Marks) {
      if (m != 0) utf8::Append(m, &out);
    }
  }
  return out;
}

std::string MemoryScreen::Line(int y) const { return Text(0, y, Width()); }

std::string MemoryScreen::AllText() const {
  std::string out;
  for (int y = 0; y < Height(); ++y) {
    out += Line(y);
    out += '\n';
  }
  return out;
}

}  // namespace kivo::ui
