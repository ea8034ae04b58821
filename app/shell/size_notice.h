// The notice the program shows instead of its screens while the terminal is
// smaller than the smallest size they are laid out for: "terminal too
// small: needs 60×20", centred, until the terminal grows again (the next
// draw after the resize shows the screens as they are).
//
// UI thread: called from the event loop's after-draw hook.
#pragma once

#include <string>

namespace kivo::ui {
class Screen;
}

namespace kivo::app {

// The smallest terminal the screens are laid out for.
inline constexpr int kMinimumColumns = 60;
inline constexpr int kMinimumRows = 20;

// "terminal too small: needs 60×20".
std::string TooSmallText();

// True when `columns` × `rows` is smaller than the minimum either way.
bool TooSmall(int columns, int rows);

// When the screen is too small, replaces what was drawn with the notice
// (clipped to the screen) and hides the cursor; otherwise leaves it.
void DrawSizeNotice(ui::Screen& screen);

}  // namespace kivo::app
