#include "ui/list.h"

#include "ui/draw.h"
#include "ui/theme.h"

namespace kivo::ui {

List::List()
    : main_style_{CurrentTheme().PrimaryText, CurrentTheme().Background, 0},
      secondary_style_{CurrentTheme().SecondaryText, CurrentTheme().Background, 0},
      selected_style_{CurrentTheme().PrimaryText, CurrentTheme().ContrastBackground, kAttrMark} {}

void List::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  main_style_.Bg = c;
  secondary_style_.Bg = c;
}

void List::AddItem(std::string main_text, std::string secondary_text, char32_t shortcut) {
  items_.push_back(Item{std::move(main_text), std::move(secondary_text), shortcut});
}

void List::Clear() {
  items_.clear();
  current_ = 0;
  offset_ = 0;
}

const std::string& List::GetItemText(int index) const {
  static const std::string kNone;
  if (index < 0 || index >= ItemCount()) return kNone;
  return items_[static_cast<size_t>(index)].Main;
}

void List::SetCurrentItem(int index) {
  if (items_.empty()) {
    current_ = 0;
    return;
  }
  current_ = std::max(0, std::min(index, ItemCount() - 1));
}

void List::Move(int to) {
  if (items_.empty()) return;
  int before = current_;
  SetCurrentItem(to);
  if (current_ != before && changed_) {
    const Item& i = items_[static_cast<size_t>(current_)];
    changed_(current_, i.Main, i.Secondary, i.Shortcut);
  }
}

bool List::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  switch (event.Key) {
    case Key::kUp:
      Move(current_ - 1);
      return true;
    case Key::kDown:
      Move(current_ + 1);
      return true;
    case Key::kPageUp:
      Move(current_ - page_);
      return true;
    case Key::kPageDown:
      Move(current_ + page_);
      return true;
    case Key::kHome:
      Move(0);
      return true;
    case Key::kEnd:
      Move(ItemCount() - 1);
      return true;
    case Key::kEnter:
      if (!items_.empty() && selected_) {
        // The action may clear or refill the list; hand it a copy.
        Item i = items_[static_cast<size_t>(current_)];
        selected_(current_, i.Main, i.Secondary, i.Shortcut);
      }
      return true;
    default:
      return false;
  }
}

std::optional<Click> List::ClickAt(int x, int y) {
  const Rect inner = InnerRect();
  if (!inner.Contains(x, y)) return Click{};
  const int per_item = show_secondary_ ? 2 : 1;
  const int index = offset_ + (y - inner.Y) / per_item;
  if (index >= ItemCount()) return Click{};
  Move(index);
  return Click{true, KeyEvent::Special(Key::kEnter)};
}

void List::DrawScrollMarks(Screen& screen, const Rect& inner, int per_item) {
  const int shown = std::max(1, inner.Height / per_item);
  if (ItemCount() <= shown) return;
  // On the frame when there is one, else in the last column.
  const Style style{main_style_.Fg, background_color(), kAttrBold};
  const int x = border() ? rect().right() - 2 : inner.right() - 1;
  const int top = border() ? rect().Y : inner.Y;
  const int bottom = border() ? rect().bottom() - 1 : inner.bottom() - 1;
  if (offset_ > 0) screen.Put(x, top, U'\u25B2', style);
  if (offset_ + shown < ItemCount()) screen.Put(x, bottom, U'\u25BC', style);
}

void List::Draw(Screen& screen) {
  DrawFrame(screen);
  Rect inner = InnerRect();
  if (inner.empty()) return;
  const int per_item = show_secondary_ ? 2 : 1;
  page_ = std::max(1, inner.Height / per_item);
  if (current_ < offset_) offset_ = current_;
  if (current_ >= offset_ + page_) offset_ = current_ - page_ + 1;
  offset_ = std::max(0, std::min(offset_, std::max(0, ItemCount() - page_)));
  int y = inner.Y;
  for (int i = offset_; i < ItemCount() && y < inner.bottom(); ++i) {
    const Item& item = items_[static_cast<size_t>(i)];
    const bool selected = i == current_;
    Style base = main_style_;
    if (selected) {
      base = selected_style_;
      FillRect(screen, Rect{inner.X, y, inner.Width, 1}, base);
    }
    // Tags in the line keep their colours on the selection's background.
    std::vector<StyledRun> runs = ParseStyledText(item.Main, base);
    if (selected) {
      for (StyledRun& r : runs) r.Style.Bg = selected_style_.Bg;
    }
    PrintRuns(screen, inner.X, y, inner.Width, runs);
    ++y;
    if (show_secondary_ && y < inner.bottom()) {
      PrintRuns(screen, inner.X, y, inner.Width, ParseStyledText(item.Secondary, secondary_style_));
      ++y;
    }
  }
  DrawScrollMarks(screen, inner, per_item);
}

}  // namespace kivo::ui
