#include "ui/checkbox.h"

#include "ui/draw.h"

namespace kivo::ui {

void Checkbox::Draw(Screen& screen) {
  Rect field = DrawLabel(screen);
  if (field.empty()) return;
  const char32_t cells[3] = {U'[', checked_ ? U'X' : U' ', U']'};
  for (int i = 0; i < 3 && i < field.width; ++i)
    screen.Put(field.x + i, field.y, cells[i], field_style_);
  // The cursor stands on the mark itself (the whole field when it is cut).
  if (HasFocus()) screen.ShowCursor(field.x + (field.width >= 3 ? 1 : 0), field.y);
}

bool Checkbox::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  if (event.key != Key::kEnter && !event.IsRune(' ')) return false;
  checked_ = !checked_;
  if (changed_) changed_(checked_);
  return true;
}

}  // namespace kivo::ui
