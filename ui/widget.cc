#include "ui/widget.h"

#include "ui/draw.h"
#include "ui/theme.h"

namespace kivo::ui {
namespace {

// The widget holding the focus (UI thread only); lets containers tell
// whether the focus lies inside them.
Widget* focused_widget = nullptr;

}  // namespace

Widget::Widget()
    : border_color_(CurrentTheme().Border),
      title_color_(CurrentTheme().Title),
      background_(CurrentTheme().Background) {}

Widget::~Widget() {
  if (focused_widget == this) focused_widget = nullptr;
}

Rect Widget::InnerRect() const {
  if (!border_) return rect_;
  return Rect{rect_.X + 1, rect_.Y + 1, std::max(0, rect_.Width - 2),
              std::max(0, rect_.Height - 2)};
}

bool Widget::ContainsFocus() const {
  for (const Widget* w = focused_widget; w != nullptr; w = w->parent_) {
    if (w == this) return true;
  }
  return false;
}

void Widget::SetFocused(bool focused) {
  if (has_focus_ == focused) return;
  has_focus_ = focused;
  if (focused) focused_widget = this;
  if (!focused && focused_widget == this) focused_widget = nullptr;
  OnFocusChanged(focused);
  if (focused && focus_func_) focus_func_();
  if (!focused && blur_func_) blur_func_();
}

void Widget::DrawFrame(Screen& screen) {
  Style bg{CurrentTheme().PrimaryText, background_, kAttrNone};
  if (clear_) FillRect(screen, rect_, bg);
  if (border_) {
    DrawBox(screen, rect_, Style{border_color_, background_, kAttrNone}, title_,
            Style{title_color_, background_, kAttrNone});
  }
}

void Widget::Draw(Screen& screen) { DrawFrame(screen); }

void Widget::Adopt(Widget* child) {
  if (child) child->parent_ = this;
}

void Widget::Release(Widget* child) {
  if (child && child->parent_ == this) child->parent_ = nullptr;
}

}  // namespace kivo::ui
