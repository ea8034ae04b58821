// The colours every widget starts with. Set once before widgets are made
// (a widget copies the colours it needs when it is constructed); UI thread.
#pragma once

#include <vector>

#include "ui/color.h"

namespace kivo::ui {

struct Theme {
  Color Background = Color::Hex(0x000000);          // every widget's area
  Color ContrastBackground = Color::Hex(0x0000FF);  // input fields, buttons, selections
  Color Border = Color::Hex(0xFFFFFF);
  Color Title = Color::Hex(0xFFFFFF);
  Color PrimaryText = Color::Hex(0xFFFFFF);
  Color SecondaryText = Color::Hex(0xFFFF00);  // labels
  Color PlaceholderText = Color::Hex(0x808080);
  // The terminal colours that stand for the program's own colours on
  // terminals without direct colour (read by the terminal screen as it
  // draws); every other colour is drawn as the nearest.
  std::vector<ColorFallback> Fallbacks;
};

Theme& CurrentTheme();
void SetTheme(const Theme& theme);

}  // namespace kivo::ui
