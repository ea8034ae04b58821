#include "ui/cell_buffer.h"

#include <algorithm>

#include "ui/unicode.h"

namespace kivo::ui {

void CellBuffer::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<Cell> cells(static_cast<size_t>(width * height));
  for (int y = 0; y < std::min(height, height_); ++y) {
    for (int x = 0; x < std::min(width, width_); ++x) {
      cells[static_cast<size_t>(y * width + x)] = At(x, y);
    }
    // A wide character cut at the new right edge loses its right half.
    if (width < width_ && width > 0) {
      Cell& last = cells[static_cast<size_t>(y * width + width - 1)];
      if (!last.Continuation && CharWidth(last.Ch) == 2) {
        last.Ch = U' ';
        last.Marks = {};
      }
    }
  }
  if (width > 0) {
    for (int y = 0; y < height; ++y) {
      Cell& first = cells[static_cast<size_t>(y * width)];
      if (first.Continuation) {
        first.Continuation = false;
        first.Ch = U' ';
      }
    }
  }
  width_ = width;
  height_ = height;
  cells_ = std::move(cells);
}

void CellBuffer::Clear(const Style& style) {
  Cell blank;
  blank.Style = style;
  std::fill(cells_.begin(), cells_.end(), blank);
}

// Blanks the other half of a wide character touching (x, y).
void CellBuffer::Break(int x, int y) {
  Cell& c = Mut(x, y);
  if (c.Continuation && x > 0) {
    Cell& left = Mut(x - 1, y);
    left.Ch = U' ';
    left.Marks = {};
  } else if (!c.Continuation && CharWidth(c.Ch) == 2 && x + 1 < width_) {
    Cell& right = Mut(x + 1, y);
    right.Continuation = false;
    right.Ch = U' ';
  }
}

// Adds a combining mark to the character that ends just left of (x, y).
void CellBuffer::AddMark(int x, int y, char32_t mark) {
  if (y < 0 || y >= height_ || x < 1 || x > width_) return;
  int base = x - 1;
  if (Mut(base, y).Continuation) --base;
  if (base < 0) return;
  Cell& c = Mut(base, y);
  for (char32_t& m : c.Marks) {
    if (m == 0) {
      m = mark;
      return;
    }
  }
}

void CellBuffer::Put(int x, int y, char32_t ch, const Style& style) {
  int w = CharWidth(ch);
  if (w == 0) {
    if (IsCombiningMark(ch)) AddMark(x, y, ch);
    return;
  }
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (w == 2 && x + 1 >= width_) {
    ch = U' ';
    w = 1;
  }
  Break(x, y);
  if (w == 2) Break(x + 1, y);
  Cell& c = Mut(x, y);
  c.Ch = ch;
  c.Marks = {};
  c.Style = style;
  c.Continuation = false;
  if (w == 2) {
    Cell& right = Mut(x + 1, y);
    right.Ch = U' ';
    right.Marks = {};
    right.Style = style;
    right.Continuation = true;
  }
}

}  // namespace kivo::ui
