// A row or column of items: each takes a fixed number of cells along the
// direction, or, with fixed size 0, a share of what the fixed items leave in
// proportion to its weight. The first proportional items get the smaller
// share when the space does not divide evenly. Items that would reach past
// the end are cut off there. An item may be empty (nullptr): a spacer that
// draws nothing.
//
// A Flex draws no background of its own, so what lies below shows through
// its spacers, unless a background colour is set or it has a border.
// Focusing the Flex focuses the item added with focus = true. UI thread.
#pragma once

#include <memory>
#include <vector>

#include "ui/widget.h"

namespace kivo::ui {

class Flex : public Widget {
 public:
  enum class Direction {
    kHorizontal,  // items side by side, left to right
    kVertical,    // items stacked, top to bottom
  };

  explicit Flex(Direction direction = Direction::kHorizontal);
  ~Flex() override;

  void SetDirection(Direction d) { direction_ = d; }
  Flex& AddItem(std::shared_ptr<Widget> item, int fixed_size, int proportion, bool focus);
  void RemoveItem(Widget* item);
  void Clear();
  int ItemCount() const { return static_cast<int>(items_.size()); }
  Widget* GetItem(int index) const;

  void SetBackgroundColor(Color c) override;
  void Draw(Screen& screen) override;
  Widget* FocusTarget() override;
  Widget* WidgetAt(int x, int y) override;

  // The rectangles the items get inside `area` (for tests and layouts).
  std::vector<Rect> Layout(const Rect& area) const;

 private:
  struct Item {
    std::shared_ptr<ui::Widget> Widget;
    int FixedSize;
    int Proportion;
    bool Focus;
  };
  Direction direction_;
  std::vector<Item> items_;
};

}  // namespace kivo::ui
