#include "ui/drop_down.h"

#include <algorithm>

#include "ui/draw.h"
#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {

void DropDown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  if (current_ >= OptionCount()) current_ = -1;
}

void DropDown::SetCurrentOption(int index) {
  current_ = (index >= 0 && index < OptionCount()) ? index : -1;
}

std::string DropDown::CurrentText() const {
  return current_ >= 0 ? options_[static_cast<size_t>(current_)] : std::string();
}

int DropDown::FieldWidth() const {
  if (field_width_ > 0) return field_width_;
  int widest = 1;
  for (const std::string& o : options_) widest = std::max(widest, TextWidth(o));
  return widest + 2;  // a blank and the arrow
}

void DropDown::OnFocusChanged(bool focused) {
  if (!focused) open_ = false;
}

void DropDown::Draw(Screen& screen) {
  field_ = DrawLabel(screen);
  if (field_.empty()) return;
  FillRect(screen, field_, field_style_);
  PrintText(screen, field_.X, field_.Y, field_.Width - 1, CurrentText(), field_style_);
  if (field_.Width >= 3) screen.Put(field_.right() - 1, field_.Y, U'▼', field_style_);
  if (HasFocus() && !open_) screen.ShowCursor(field_.X, field_.Y);
}

void DropDown::DrawOverlay(Screen& screen) {
  if (!open_ || options_.empty()) return;
  int width = field_.Width;
  for (const std::string& o : options_) width = std::max(width, TextWidth(o) + 1);
  width = std::min(width, screen.Width());
  int count = OptionCount();
  int below = screen.Height() - (field_.Y + 1);
  int above = field_.Y;
  int y = field_.Y + 1;
  int rows = std::min(count, below);
  if (rows < count && above > below) {
    rows = std::min(count, above);
    y = field_.Y - rows;
  }
  list_rect_ = Rect{};
  if (rows <= 0) return;
  int x = std::max(0, std::min(field_.X, screen.Width() - width));
  // Keep the highlighted option inside the rows shown.
  int first = std::max(0, std::min(highlight_ - rows + 1, count - rows));
  first = std::min(first, highlight_);
  list_rect_ = Rect{x, y, width, rows};
  list_first_ = first;
  const Theme& theme = CurrentTheme();
  Style normal{field_style_.Fg, field_style_.Bg, 0};
  Style chosen{theme.PrimaryText, theme.ContrastBackground, kAttrMark};
  if (chosen.Bg == normal.Bg) chosen.Attrs |= kAttrReverse;
  for (int r = 0; r < rows; ++r) {
    int i = first + r;
    const Style& s = i == highlight_ ? chosen : normal;
    FillRect(screen, Rect{x, y + r, width, 1}, s);
    PrintText(screen, x, y + r, width, options_[static_cast<size_t>(i)], s);
  }
  screen.HideCursor();
}

std::optional<Click> DropDown::ClickAt(int x, int y) {
  if (!open_) return Click{true, KeyEvent::Special(Key::kEnter)};
  if (list_rect_.Contains(x, y)) {
    highlight_ = std::min(OptionCount() - 1, list_first_ + (y - list_rect_.Y));
    return Click{false, KeyEvent::Special(Key::kEnter)};
  }
  return Click{false, KeyEvent::Special(Key::kEscape)};
}

bool DropDown::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  const bool choose = event.Key == Key::kEnter || event.IsRune(' ');
  if (!open_) {
    if (!choose || options_.empty()) return false;
    open_ = true;
    highlight_ = std::max(0, current_);
    return true;
  }
  const int last = OptionCount() - 1;
  switch (event.Key) {
    case Key::kUp:
      highlight_ = std::max(0, highlight_ - 1);
      return true;
    case Key::kDown:
      highlight_ = std::min(last, highlight_ + 1);
      return true;
    case Key::kHome:
    case Key::kPageUp:
      highlight_ = 0;
      return true;
    case Key::kEnd:
    case Key::kPageDown:
      highlight_ = last;
      return true;
    case Key::kEscape:
      open_ = false;
      return true;
    case Key::kTab:
    case Key::kBacktab:
      open_ = false;
      return false;
    default:
      break;
  }
  if (choose) {
    open_ = false;
    current_ = highlight_;
    if (selected_) selected_(options_[static_cast<size_t>(current_)], current_);
    return true;
  }
  if (event.Key == Key::kRune) {
    // A letter jumps to the next option that begins with it.
    for (int step = 1; step <= OptionCount(); ++step) {
      int i = (highlight_ + step) % OptionCount();
      const std::string& o = options_[static_cast<size_t>(i)];
      size_t len = 0;
      if (!o.empty() && DecodeChar(o, 0, &len) == event.Rune) {
        highlight_ = i;
        break;
      }
    }
  }
  return true;  // an open list keeps every other key
}

}  // namespace kivo::ui
