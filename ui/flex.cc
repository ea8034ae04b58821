#include "ui/flex.h"

#include <algorithm>

namespace kivo::ui {

Flex::Flex(Direction direction) : direction_(direction) { SetClear(false); }

Flex::~Flex() { Clear(); }

Flex& Flex::AddItem(std::shared_ptr<Widget> item, int fixed_size, int proportion, bool focus) {
  Adopt(item.get());
  items_.push_back(Item{std::move(item), std::max(0, fixed_size), std::max(0, proportion), focus});
  return *this;
}

void Flex::RemoveItem(Widget* item) {
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->Widget.get() == item) {
      Release(item);
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
}

void Flex::Clear() {
  for (Item& i : items_) Release(i.Widget.get());
  items_.clear();
}

Widget* Flex::GetItem(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return items_[static_cast<size_t>(index)].Widget.get();
}

void Flex::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  SetClear(true);
}

std::vector<Rect> Flex::Layout(const Rect& area) const {
  const bool horizontal = direction_ == Direction::kHorizontal;
  const int total = horizontal ? area.Width : area.Height;
  int fixed = 0, weights = 0;
  for (const Item& i : items_) {
    if (i.FixedSize > 0) {
      fixed += i.FixedSize;
    } else {
      weights += i.Proportion;
    }
  }
  int left = std::max(0, total - fixed);
  std::vector<Rect> rects;
  int pos = 0;
  for (const Item& i : items_) {
    int size = 0;
    if (i.FixedSize > 0) {
      size = i.FixedSize;
    } else if (weights > 0) {
      size = left * i.Proportion / weights;
      left -= size;
      weights -= i.Proportion;
    }
    size = std::max(0, std::min(size, total - pos));
    if (horizontal) {
      rects.push_back(Rect{area.X + pos, area.Y, size, area.Height});
    } else {
      rects.push_back(Rect{area.X, area.Y + pos, area.Width, size});
    }
    pos += size;
  }
  return rects;
}

void Flex::Draw(Screen& screen) {
  DrawFrame(screen);
  std::vector<Item> items = items_;
  std::vector<Rect> rects = Layout(InnerRect());
  for (size_t k = 0; k < items.size(); ++k) {
    if (!items[k].Widget) continue;
    items[k].Widget->SetRect(rects[k]);
    if (rects[k].empty()) continue;
    items[k].Widget->Draw(screen);
  }
}

Widget* Flex::WidgetAt(int x, int y) {
  if (!rect().Contains(x, y)) return nullptr;
  for (const Item& item : items_) {
    if (!item.Widget) continue;
    if (Widget* w = item.Widget->WidgetAt(x, y)) return w;
  }
  return nullptr;
}

Widget* Flex::FocusTarget() {
  for (const Item& i : items_) {
    if (i.Focus && i.Widget) return i.Widget.get();
  }
  return this;
}

}  // namespace kivo::ui
