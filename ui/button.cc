#include "ui/button.h"

#include "ui/draw.h"
#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {

Button::Button(std::string label)
    : label_(std::move(label)),
      style_{CurrentTheme().PrimaryText, CurrentTheme().ContrastBackground, 0},
      activated_{CurrentTheme().ContrastBackground, CurrentTheme().PrimaryText, kAttrMark} {
  Widget::SetBackgroundColor(style_.Bg);
}

void Button::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  style_.Bg = c;
}

int Button::PreferredWidth() const { return TextWidth(label_) + 4; }

void Button::Draw(Screen& screen) {
  const Style& s = HasFocus() ? activated_ : style_;
  FillRect(screen, rect(), s);
  Rect inner = rect();
  if (inner.empty()) return;
  PrintAligned(screen, inner.X, inner.Y + (inner.Height - 1) / 2, inner.Width,
               ParseStyledText(label_, s), Align::kCenter);
}

bool Button::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  if (event.Key != Key::kEnter) return false;
  if (selected_) selected_();
  return true;
}

}  // namespace kivo::ui
