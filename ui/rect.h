// A rectangle of cells: left column, top row, width, height.
#pragma once

#include <algorithm>

namespace kivo::ui {

struct Rect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  int right() const { return X + Width; }    // one past the last column
  int bottom() const { return Y + Height; }  // one past the last row
  bool empty() const { return Width <= 0 || Height <= 0; }
  bool Contains(int px, int py) const {
    return px >= X && px < right() && py >= Y && py < bottom();
  }
  Rect Intersect(const Rect& o) const {
    int l = std::max(X, o.X), t = std::max(Y, o.Y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return Rect{l, t, std::max(0, r - l), std::max(0, b - t)};
  }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
  }
};

}  // namespace kivo::ui
