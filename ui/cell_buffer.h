// A grid of cells: what a screen shows. Shared by the memory screen and the
// terminal screen (which pushes changed cells to curses on Flush). Not
// thread-safe; owned by one screen.
#pragma once

#include <array>
#include <vector>

#include "ui/color.h"

namespace kivo::ui {

struct Cell {
  // Combining marks a cell holds on its character at most; more are dropped.
  static constexpr size_t kMaxMarks = 2;

  char32_t Ch = U' ';
  // Combining marks drawn on Ch, in order; 0 where there is none.
  std::array<char32_t, kMaxMarks> Marks{};
  ui::Style Style;
  // The right half of a wide character that starts in the cell to the left.
  bool Continuation = false;

  friend bool operator==(const Cell& a, const Cell& b) {
    return a.Ch == b.Ch && a.Marks == b.Marks && a.Style == b.Style &&
           a.Continuation == b.Continuation;
  }
  friend bool operator!=(const Cell& a, const Cell& b) { return !(a == b); }
};

class CellBuffer {
 public:
  CellBuffer(int width, int height) { Resize(width, height); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Keeps the cells that still fit; new cells are blank.
  void Resize(int width, int height);
  void Clear(const Style& style);
  // See Screen::Put. Overwriting half of a wide character blanks its other half.
  void Put(int x, int y, char32_t ch, const Style& style);
  const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }

 private:
  Cell& Mut(int x, int y) { return cells_[static_cast<size_t>(y * width_ + x)]; }
  void Break(int x, int y);
  void AddMark(int x, int y, char32_t mark);

  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace kivo::ui
