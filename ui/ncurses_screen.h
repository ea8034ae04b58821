// The real terminal, through ncursesw: the only code of the program that
// includes curses.
//
// Start enters full-screen raw mode (no echo, no signals from Ctrl-C/Ctrl-Z,
// no flow control from Ctrl-S/Ctrl-Q), turns on bracketed paste and leaves
// the key bytes on standard input for the Application's own decoder.
// Colours: exact RGB when the terminal has direct colour (ncurses' extended
// colours with 2^24 colours or the "RGB" capability, or COLORTERM set to
// "truecolor" or "24bit": then the screen writes its own xterm colour
// sequences), otherwise the theme's fallback numbers for its own colours
// and the nearest of 256, or of 16/8 colours, for the rest (see
// TerminalColor); text colours that would read below the least contrast on
// their background move as ReadableColors says; colour pairs come from
// alloc_pair. NO_COLOR set (not empty) draws without colours: attributes
// only, focus and selection (kAttrMark) in reverse video.
// Cells are kept in a buffer and only changed cells reach curses on Flush.
// Where the terminal description has a mouse ("kmous"), mouse presses and
// wheel turns are reported in the SGR form while the screen is active.
//
// UI thread, except Suspend/Resume, which the Application serialises with
// drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ui/cell_buffer.h"
#include "ui/screen.h"

namespace kivo::ui {

// Whether the full-screen program can run here: standard input and output
// are terminals, TERM is set, is not "dumb" (a terminal that cannot place
// the cursor) and the terminal database knows it. The reason otherwise:
// "standard input and output must be a terminal", "TERM is not set",
// "TERM is \"dumb\": the terminal cannot show the screens", "unknown
// terminal type \"<TERM>\"". Changes nothing. Main thread, before Start.
Status CheckTerminal();

class NcursesScreen : public Screen {
 public:
  NcursesScreen();
  ~NcursesScreen() override;

  int Width() const override { return cells_.width(); }
  int Height() const override { return cells_.height(); }
  void Put(int x, int y, char32_t ch, const Style& style) override { cells_.Put(x, y, ch, style); }
  void Clear(const Style& style) override { cells_.Clear(style); }
  void ShowCursor(int x, int y) override;
  void HideCursor() override { cursor_visible_ = false; }
  void SetCursorShape(CursorShape shape) override { cursor_shape_ = shape; }
  void Flush() override;

  Status Start() override;
  void Finish() override;
  bool Suspend() override;
  void Resume() override;
  int InputFd() const override;
  void UpdateSize() override;

 private:
  // The colours a style is drawn in (ReadableColors, remembered per pair).
  TerminalColors ColorsFor(const Style& style);
  int PairFor(const Style& style);
  void WriteTerminal(const char* bytes);
  void PushCell(int x, int y, const Cell& cell);
  // Flush for direct colour that the terminal description does not know:
  // the changed cells go out as our own cursor-position and colour
  // sequences, past curses.
  void FlushOwnColors();

  CellBuffer cells_{0, 0};
  CellBuffer shown_{0, 0};  // what curses holds
  bool full_redraw_ = true;
  bool started_ = false;
  bool cursor_visible_ = false;
  int cursor_x_ = 0;
  int cursor_y_ = 0;
  CursorShape cursor_shape_ = CursorShape::kDefault;
  CursorShape shown_shape_ = CursorShape::kDefault;
  ColorDepth depth_ = ColorDepth::kNone;
  bool own_colors_ = false;  // direct colour by our own SGR sequences
  bool mouse_ = false;       // mouse reports are on
  void* term_ = nullptr;     // the curses SCREEN
  std::unordered_map<uint64_t, TerminalColors> readable_;
};

}  // namespace kivo::ui
