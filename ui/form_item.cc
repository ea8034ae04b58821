#include "ui/form_item.h"

#include "ui/draw.h"
#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {

FormItem::FormItem()
    : label_style_{CurrentTheme().SecondaryText, CurrentTheme().Background, 0},
      field_style_{CurrentTheme().PrimaryText, CurrentTheme().ContrastBackground, 0} {}

Rect FormItem::DrawLabel(Screen& screen) {
  DrawFrame(screen);
  Rect inner = InnerRect();
  int label_cols = label_width_ > 0 ? label_width_ : TextWidth(label_);
  label_cols = std::min(label_cols, inner.Width);
  PrintRuns(screen, inner.X, inner.Y, label_cols, ParseStyledText(label_, label_style_));
  int field_x = inner.X + label_cols;
  int avail = inner.right() - field_x;
  int width = FieldWidth() > 0 ? std::min(FieldWidth(), avail) : avail;
  return Rect{field_x, inner.Y, std::max(0, width), std::min(1, inner.Height)};
}

}  // namespace kivo::ui
