#include "ui/button.h"

#include "ui/draw.h"
#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {

Button::Button(std::string label)
    : label_(std::move(label)),
      style_{CurrentTheme().primary_text, CurrentTheme().contrast_background, 0},
      activated_{CurrentTheme().contrast_background, CurrentTheme().primary_text, 0} {
  Widget::SetBackgroundColor(style_.bg);
}

void Button::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  style_.bg = c;
}

int Button::PreferredWidth() const { return TextWidth(label_) + 4; }

void Button::Draw(Screen& screen) {
  const Style& s = HasFocus() ? activated_ : style_;
  FillRect(screen, rect(), s);
  Rect inner = rect();
  if (inner.empty()) return;
  PrintAligned(screen, inner.x, inner.y + (inner.height - 1) / 2, inner.width,
               ParseStyledText(label_, s), Align::kCenter);
}

bool Button::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  if (event.key != Key::kEnter) return false;
  if (selected_) selected_();
  return true;
}

}  // namespace kivo::ui
