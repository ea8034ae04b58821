#include "ui/theme.h"

namespace kivo::ui {

Theme& CurrentTheme() {
  static Theme theme;
  return theme;
}

void SetTheme(const Theme& theme) { CurrentTheme() = theme; }

}  // namespace kivo::ui
