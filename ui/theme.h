// The colours every widget starts with. Set once before widgets are made
// (a widget copies the colours it needs when it is constructed); UI thread.
#pragma once

#include <vector>

#include "ui/color.h"

namespace kivo::ui {

struct Theme {
  Color background = Color::Hex(0x000000);           // every widget's area
  Color contrast_background = Color::Hex(0x0000FF);  // input fields, buttons, selections
  Color border = Color::Hex(0xFFFFFF);
  Color title = Color::Hex(0xFFFFFF);
  Color primary_text = Color::Hex(0xFFFFFF);
  Color secondary_text = Color::Hex(0xFFFF00);  // labels
  Color placeholder_text = Color::Hex(0x808080);
  // The terminal colours that stand for the program's own colours on
  // terminals without direct colour (read by the terminal screen as it
  // draws); every other colour is drawn as the nearest.
  std::vector<ColorFallback> fallbacks;
};

Theme& CurrentTheme();
void SetTheme(const Theme& theme);

}  // namespace kivo::ui
