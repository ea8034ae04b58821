#include "ui/input_field.h"

#include <algorithm>

#include "base/utf8.h"
#include "ui/draw.h"
#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {

InputField::InputField() : placeholder_color_(CurrentTheme().PlaceholderText) {}

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  cursor_ = text_.size();
  Changed();
}

void InputField::Changed() {
  if (changed_) changed_(text_);
}

void InputField::Insert(std::string_view s, char32_t last) {
  std::string next = text_;
  next.insert(cursor_, s);
  if (accept_ && !accept_(next, last)) return;
  text_ = std::move(next);
  cursor_ += s.size();
  Changed();
}

bool InputField::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  switch (event.Key) {
    case Key::kRune: {
      if (event.Mods & (kModAlt | kModCtrl)) return false;
      std::string s;
      utf8::Append(event.Rune, &s);
      Insert(s, event.Rune);
      return true;
    }
    case Key::kPaste: {
      std::string s = event.Text;
      for (char& c : s) {
        if (c == '\n' || c == '\t') c = ' ';
      }
      Insert(s, 0);
      return true;
    }
    case Key::kBackspace:
      if (cursor_ > 0) {
        size_t start = PrevCharStart(text_, cursor_);
        text_.erase(start, cursor_ - start);
        cursor_ = start;
        Changed();
      }
      return true;
    case Key::kDelete:
      if (cursor_ < text_.size()) {
        text_.erase(cursor_, NextCharStart(text_, cursor_) - cursor_);
        Changed();
      }
      return true;
    case Key::kLeft:
      cursor_ = PrevCharStart(text_, cursor_);
      return true;
    case Key::kRight:
      cursor_ = NextCharStart(text_, cursor_);
      return true;
    case Key::kHome:
      cursor_ = 0;
      return true;
    case Key::kEnd:
      cursor_ = text_.size();
      return true;
    default:
      return false;
  }
}

void InputField::Draw(Screen& screen) {
  Rect field = DrawLabel(screen);
  if (field.empty()) return;
  FillRect(screen, field, field_style_);
  if (text_.empty()) {
    offset_ = 0;
    if (!placeholder_.empty()) {
      PrintText(screen, field.X, field.Y, field.Width, placeholder_,
                field_style_.WithFg(placeholder_color_));
    }
    if (HasFocus()) screen.ShowCursor(field.X, field.Y);
    return;
  }
  // Scroll sideways so the cursor stays inside the field; a text that got
  // shorter scrolls back so that it fills the field again.
  int cursor_col = TextWidth(std::string_view(text_).substr(0, cursor_));
  offset_ = std::min(offset_, std::max(0, TextWidth(text_) - field.Width + 1));
  if (cursor_col < offset_) offset_ = cursor_col;
  if (cursor_col >= offset_ + field.Width) offset_ = cursor_col - field.Width + 1;
  // Each character stands at its own column less the offset, so a wide
  // character cut by the left edge leaves a blank and the rest stays under
  // the cursor's column.
  int col = 0;
  bool drawn = false;  // the character before was drawn (for its marks)
  size_t len = 0;
  for (size_t i = 0; i < text_.size(); i += len) {
    char32_t cp = DecodeChar(text_, i, &len);
    int w = CharWidth(cp);
    int x = field.X + col - offset_;
    if (w == 0) {
      if (drawn) screen.Put(x, field.Y, cp, field_style_);
      continue;
    }
    drawn = false;
    if (col >= offset_) {
      if (x + w > field.right()) break;
      screen.Put(x, field.Y, cp, field_style_);
      drawn = true;
    }
    col += w;
  }
  if (HasFocus()) screen.ShowCursor(field.X + cursor_col - offset_, field.Y);
}

}  // namespace kivo::ui
