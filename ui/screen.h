// The surface every widget draws on: a grid of cells, each holding one
// character with its colours and attributes, plus the text cursor.
//
// Two implementations: NcursesScreen (the real terminal) and MemoryScreen
// (tests). The Application owns the screen; widgets draw into it only on the
// UI thread, inside Application's draw. Coordinates are 0-based columns (x)
// and rows (y); drawing outside the grid is ignored.
#pragma once

#include "base/status.h"
#include "ui/color.h"

namespace kivo::ui {

enum class CursorShape {
  kDefault,  // whatever the terminal uses by itself
  kBlinkingBlock,
  kSteadyBlock,
  kBlinkingUnderline,
  kSteadyUnderline,
  kBlinkingBar,
  kSteadyBar,
};

class Screen {
 public:
  virtual ~Screen() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // One character at (x, y). A wide character (2 columns) covers x and x+1;
  // where it does not fit at the right edge a blank is put instead. A
  // combining mark (width 0) joins the character that ends just left of x,
  // keeping that character's style; other characters of width 0 are not
  // drawn.
  virtual void Put(int x, int y, char32_t ch, const Style& style) = 0;
  // Every cell blank in `style`.
  virtual void Clear(const Style& style) = 0;

  virtual void ShowCursor(int x, int y) = 0;
  virtual void HideCursor() = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;

  // Makes what was drawn since the last Flush visible.
  virtual void Flush() = 0;

  // Terminal life cycle; the defaults suit a screen without a terminal.
  // Start enters full-screen mode (error when the terminal cannot be set up);
  // Finish restores the terminal. Suspend gives the terminal back to normal
  // line mode with the cursor shown until Resume; both may be called from
  // any thread while the Application serialises them with drawing.
  virtual Status Start() { return Status::OK(); }
  virtual void Finish() {}
  virtual bool Suspend() { return false; }
  virtual void Resume() {}
  // The descriptor to read key bytes from; -1 when keys only come injected.
  virtual int InputFd() const { return -1; }
  // Re-reads the terminal size after a resize signal.
  virtual void UpdateSize() {}
};

}  // namespace kivo::ui
