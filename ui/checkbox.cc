#include "ui/checkbox.h"

#include "ui/draw.h"

namespace kivo::ui {

void Checkbox::Draw(Screen& screen) {
  Rect field = DrawLabel(screen);
  if (field.empty()) return;
  const char32_t cells[3] = {U'[', checked_ ? U'X' : U' ', U']'};
  for (int i = 0; i < 3 && i < field.Width; ++i)
    screen.Put(field.X + i, field.Y, cells[i], field_style_);
  // The cursor stands on the mark itself (the whole field when it is cut).
  if (HasFocus()) screen.ShowCursor(field.X + (field.Width >= 3 ? 1 : 0), field.Y);
}

bool Checkbox::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  if (event.Key != Key::kEnter && !event.IsRune(' ')) return false;
  checked_ = !checked_;
  if (changed_) changed_(checked_);
  return true;
}

}  // namespace kivo::ui
