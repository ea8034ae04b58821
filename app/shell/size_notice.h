// The notice the program shows instead of its screens while the terminal is
// smaller than the smallest size they are laid out for:
//
//   terminal too small: needs 60×20
//   Ctrl-Q or Ctrl-C quit
//
// centred, until the terminal grows again (the next draw after the resize
// shows the screens as they are). While it shows, keys must not act on the
// screens the user cannot see: every key and mouse report is dropped except
// the quit keys the notice names.
//
// UI thread: DrawSizeNotice from the event loop's after-draw hook,
// SizeNoticeKey from its key gate (both installed by InstallDrawHooks).
#pragma once

#include <string>

#include "ui/key.h"

namespace kivo::ui {
class Screen;
}

namespace kivo::app {

// The smallest terminal the screens are laid out for.
inline constexpr int kMinimumColumns = 60;
inline constexpr int kMinimumRows = 20;

// "terminal too small: needs 60×20".
std::string TooSmallText();
// The notice's second line: the keys that still work.
inline constexpr char kTooSmallQuitText[] = "Ctrl-Q or Ctrl-C quit";

// True when `columns` × `rows` is smaller than the minimum either way.
bool TooSmall(int columns, int rows);

// What a key does on a screen of `columns` × `rows`: on one large enough it
// passes; on one too small the quit keys the notice names quit and every
// other key (mouse reports and pastes too) is dropped.
enum class NoticeKey { kPass, kQuit, kDrop };
NoticeKey SizeNoticeKey(const ui::KeyEvent& event, int columns, int rows);

// When the screen is too small, replaces what was drawn with the notice
// (each line wrapped at words to the width, clipped to the screen) and
// hides the cursor; otherwise leaves it.
void DrawSizeNotice(ui::Screen& screen);

}  // namespace kivo::app
