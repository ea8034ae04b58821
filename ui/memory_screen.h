// A screen held in memory: what tests render into and read back as text
// lines and cell styles. Resizable at any time (the next draw lays the
// widgets out for the new size). UI thread only, like every screen.
#pragma once

#include <string>

#include "ui/cell_buffer.h"
#include "ui/screen.h"

namespace kivo::ui {

class MemoryScreen : public Screen {
 public:
  MemoryScreen(int width, int height) : cells_(width, height) {}

  int Width() const override { return cells_.width(); }
  int Height() const override { return cells_.height(); }
  void Put(int x, int y, char32_t ch, const Style& style) override { cells_.Put(x, y, ch, style); }
  void Clear(const Style& style) override { cells_.Clear(style); }
  void ShowCursor(int x, int y) override;
  void HideCursor() override { cursor_visible_ = false; }
  void SetCursorShape(CursorShape shape) override { cursor_shape_ = shape; }
  void Flush() override { ++flushes_; }

  void Resize(int width, int height) { cells_.Resize(width, height); }

  // Row y as UTF-8 text, every column included (a wide character once,
  // each character followed by its combining marks).
  std::string Line(int y) const;
  // Columns [x, x + width) of row y.
  std::string Text(int x, int y, int width) const;
  // Every row, each followed by "\n".
  std::string AllText() const;
  const Cell& At(int x, int y) const { return cells_.At(x, y); }
  const Style& StyleAt(int x, int y) const { return cells_.At(x, y).Style; }

  bool cursor_visible() const { return cursor_visible_; }
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  CursorShape cursor_shape() const { return cursor_shape_; }
  // How many frames were flushed: tests see whether a redraw happened.
  int flushes() const { return flushes_; }

 private:
  CellBuffer cells_;
  bool cursor_visible_ = false;
  int cursor_x_ = 0;
  int cursor_y_ = 0;
  CursorShape cursor_shape_ = CursorShape::kDefault;
  int flushes_ = 0;
};

}  // namespace kivo::ui
