#include "ui/checkbox.h"

#include "ui/draw.h"

namespace kivo::ui {

void Checkbox::Draw(Screen& screen) {
  Rect field = DrawLabel(screen);
  if (field.empty()) return;
  screen.Put(field.x, field.y, checked_ ? U'X' : U' ', field_style_);
  if (HasFocus()) screen.ShowCursor(field.x, field.y);
}

bool Checkbox::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  if (event.key != Key::kEnter && !event.IsRune(' ')) return false;
  checked_ = !checked_;
  if (changed_) changed_(checked_);
  return true;
}

}  // namespace kivo::ui
