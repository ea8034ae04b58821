#include "ui/ncurses_screen.h"

#include "ui/theme.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/utf8.h"

namespace kivo::ui {
namespace {

const char* ShapeSequence(CursorShape shape) {
  switch (shape) {
    case CursorShape::kDefault:
      return "\x1b[0 q";
    case CursorShape::kBlinkingBlock:
      return "\x1b[1 q";
    case CursorShape::kSteadyBlock:
      return "\x1b[2 q";
    case CursorShape::kBlinkingUnderline:
      return "\x1b[3 q";
    case CursorShape::kSteadyUnderline:
      return "\x1b[4 q";
    case CursorShape::kBlinkingBar:
      return "\x1b[5 q";
    case CursorShape::kSteadyBar:
      return "\x1b[6 q";
  }
  return "\x1b[0 q";
}

// The select-graphic-rendition sequence of a style in direct colour, with
// the colours as ReadableColors gives them.
std::string SgrSequence(const Style& style, TerminalColors colors) {
  std::string sgr = "\x1b[0";
  const uint8_t a = style.Attrs;
  if (a & kAttrBold) sgr += ";1";
  if (a & kAttrDim) sgr += ";2";
  if (a & kAttrItalic) sgr += ";3";
  if (a & kAttrUnderline) sgr += ";4";
  if (a & kAttrBlink) sgr += ";5";
  if (a & kAttrReverse) sgr += ";7";
  auto color = [&sgr](int number, const char* rgb_code, const char* default_code) {
    if (number < 0) {
      sgr += default_code;
      return;
    }
    sgr += rgb_code + std::to_string((number >> 16) & 0xFF) + ";" +
           std::to_string((number >> 8) & 0xFF) + ";" + std::to_string(number & 0xFF);
  };
  color(colors.Fg, ";38;2;", ";39");
  color(colors.Bg, ";48;2;", ";49");
  return sgr + "m";
}

constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";
// Mouse presses and wheel turns, reported in the SGR form (any size of
// screen, no bytes above 127).
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace

NcursesScreen::NcursesScreen() = default;

NcursesScreen::~NcursesScreen() { Finish(); }

Status CheckTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Status::Error("standard input and output must be a terminal");
  }
  const char* term = getenv("TERM");
  if (term == nullptr || *term == '\0') return Status::Error("TERM is not set");
  if (std::strcmp(term, "dumb") == 0) {
    return Status::Error("TERM is \"dumb\": the terminal cannot show the screens");
  }
  // Asked of the terminal database alone: the description is read and
  // freed again, the terminal is not touched.
  TERMINAL* previous = cur_term;
  int found = 0;
  if (setupterm(term, STDOUT_FILENO, &found) == ERR || found != 1) {
    set_curterm(previous);
    return Status::Error(std::string("unknown terminal type \"") + term + "\"");
  }
  del_curterm(set_curterm(previous));
  return Status();
}

Status NcursesScreen::Start() {
  if (started_) return Status();
  if (Status usable = CheckTerminal(); !usable.ok()) return usable;
  // Wide-character output needs the user's character set; only the
  // character type category is taken from the environment.
  const char* ctype = setlocale(LC_CTYPE, nullptr);
  if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
    setlocale(LC_CTYPE, "");
  }
  const char* term = getenv("TERM");
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr)
    return Status::Error(std::string("cannot initialise terminal \"") + term + "\"");
  term_ = s;
  set_term(s);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  typeahead(-1);  // never hold output back because keys are waiting
  leaveok(stdscr, FALSE);
  // NO_COLOR (set and not empty) asks for a screen without colours; the
  // attributes stay, and focus and selection turn to reverse video.
  const char* no_color = getenv("NO_COLOR");
  if (has_colors() && (no_color == nullptr || *no_color == '\0')) {
    start_color();
    use_default_colors();
    const char* colorterm = getenv("COLORTERM");
    depth_ = ChooseColorDepth(COLORS, tigetflag(const_cast<char*>("RGB")) > 0,
                              colorterm ? colorterm : "");
    // Curses draws direct colour only where the terminal description has
    // it; a terminal that announces it through COLORTERM alone gets its
    // colours from our own sequences.
    own_colors_ = depth_ == ColorDepth::kDirect && COLORS < (1 << 24);
  }
  // Only a terminal whose description knows a mouse is asked for reports;
  // any other loses nothing (the keyboard does everything).
  const char* mouse = tigetstr(const_cast<char*>("kmous"));
  mouse_ = mouse != nullptr && mouse != reinterpret_cast<const char*>(-1) && *mouse != '\0';
  started_ = true;
  WriteTerminal(kPasteOn);
  if (mouse_) WriteTerminal(kMouseOn);
  UpdateSize();
  return Status();
}

void NcursesScreen::Finish() {
  // Leaves the terminal as a suspend does, then lets curses go for good.
  if (!Suspend()) return;
  started_ = false;
  if (term_ != nullptr) {
    delscreen(static_cast<SCREEN*>(term_));
    term_ = nullptr;
  }
  fflush(stdout);
}

bool NcursesScreen::Suspend() {
  if (!started_) return false;
  if (mouse_) WriteTerminal(kMouseOff);
  WriteTerminal(kPasteOff);
  WriteTerminal(ShapeSequence(CursorShape::kDefault));
  curs_set(1);
  endwin();
  fflush(stdout);
  return true;
}

void NcursesScreen::Resume() {
  if (!started_) return;
  reset_prog_mode();
  WriteTerminal(kPasteOn);
  if (mouse_) WriteTerminal(kMouseOn);
  shown_shape_ = CursorShape::kDefault;
  full_redraw_ = true;
  clearok(curscr, TRUE);
  refresh();
}

int NcursesScreen::InputFd() const { return STDIN_FILENO; }

void NcursesScreen::UpdateSize() {
  if (!started_) return;
  winsize ws{};
  int rows = LINES, cols = COLS;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  resizeterm(rows, cols);
  cells_.Resize(cols, rows);
  shown_.Resize(cols, rows);
  full_redraw_ = true;
  clearok(curscr, TRUE);
}

void NcursesScreen::ShowCursor(int x, int y) {
  cursor_visible_ = true;
  cursor_x_ = x;
  cursor_y_ = y;
}

void NcursesScreen::WriteTerminal(const char* bytes) {
  fflush(stdout);
  size_t len = std::strlen(bytes);
  while (len > 0) {
    ssize_t n = write(STDOUT_FILENO, bytes, len);
    if (n <= 0) return;
    bytes += n;
    len -= static_cast<size_t>(n);
  }
}

TerminalColors NcursesScreen::ColorsFor(const Style& style) {
  if (depth_ == ColorDepth::kNone) return TerminalColors{};
  const uint64_t key = (uint64_t{style.Fg.is_default() ? 0x1000000u : style.Fg.rgb()} << 32) |
                       (style.Bg.is_default() ? 0x1000000u : style.Bg.rgb());
  auto it = readable_.find(key);
  if (it != readable_.end()) return it->second;
  const TerminalColors colors =
      ReadableColors(style.Fg, style.Bg, depth_, CurrentTheme().Fallbacks);
  readable_.emplace(key, colors);
  return colors;
}

int NcursesScreen::PairFor(const Style& style) {
  if (depth_ == ColorDepth::kNone) return 0;
  const TerminalColors colors = ColorsFor(style);
  if (colors.Fg < 0 && colors.Bg < 0) return 0;
  int pair = alloc_pair(colors.Fg, colors.Bg);
  return pair < 0 ? 0 : pair;
}

void NcursesScreen::PushCell(int x, int y, const Cell& cell) {
  attr_t attrs = A_NORMAL;
  if (cell.Style.Attrs & kAttrBold) attrs |= A_BOLD;
  if (cell.Style.Attrs & kAttrUnderline) attrs |= A_UNDERLINE;
  if (cell.Style.Attrs & kAttrReverse) attrs |= A_REVERSE;
  if (cell.Style.Attrs & kAttrBlink) attrs |= A_BLINK;
  if (cell.Style.Attrs & kAttrDim) attrs |= A_DIM;
  if (cell.Style.Attrs & kAttrItalic) attrs |= A_ITALIC;
  if ((cell.Style.Attrs & kAttrMark) && depth_ == ColorDepth::kNone) attrs |= A_REVERSE;
  int pair = PairFor(cell.Style);
  // The character, its combining marks, and the terminating zero.
  wchar_t text[Cell::kMaxMarks + 2] = {static_cast<wchar_t>(cell.Ch)};
  size_t n = 1;
  for (char32_t m : cell.Marks) {
    if (m != 0) text[n++] = static_cast<wchar_t>(m);
  }
  text[n] = L'\0';
  cchar_t cc;
  setcchar(&cc, text, attrs, 0, &pair);
  mvadd_wch(y, x, &cc);
}

void NcursesScreen::FlushOwnColors() {
  const int w = cells_.width(), h = cells_.height();
  if (full_redraw_) {
    // Curses still enters the program's screen and clears it.
    clearok(curscr, TRUE);
    refresh();
  }
  std::string out;
  std::string last_sgr;
  int at_x = -1, at_y = -1;  // where the terminal's cursor stands, when known
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Cell& cell = cells_.At(x, y);
      if (cell.Continuation) continue;
      if (!full_redraw_ && cell == shown_.At(x, y)) {
        if (!(x + 1 < w && cells_.At(x + 1, y) != shown_.At(x + 1, y))) continue;
      }
      if (x != at_x || y != at_y) {
        out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
      }
      std::string sgr = SgrSequence(cell.Style, ColorsFor(cell.Style));
      if (sgr != last_sgr) {
        out += sgr;
        last_sgr = std::move(sgr);
      }
      utf8::Append(cell.Ch, &out);
      for (char32_t m : cell.Marks) {
        if (m != 0) utf8::Append(m, &out);
      }
      const bool wide = x + 1 < w && cells_.At(x + 1, y).Continuation;
      at_x = x + (wide ? 2 : 1);
      at_y = y;
    }
  }
  out += "\x1b[0m";
  shown_ = cells_;
  full_redraw_ = false;
  if (cursor_visible_ && cursor_x_ >= 0 && cursor_y_ >= 0 && cursor_x_ < w && cursor_y_ < h) {
    out += "\x1b[" + std::to_string(cursor_y_ + 1) + ";" + std::to_string(cursor_x_ + 1) + "H";
    out += "\x1b[?25h";
  } else {
    out += "\x1b[?25l";
  }
  if (cursor_shape_ != shown_shape_) {
    out += ShapeSequence(cursor_shape_);
    shown_shape_ = cursor_shape_;
  }
  WriteTerminal(out.c_str());
}

void NcursesScreen::Flush() {
  if (!started_) return;
  if (own_colors_) {
    FlushOwnColors();
    return;
  }
  const int w = cells_.width(), h = cells_.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Cell& cell = cells_.At(x, y);
      if (cell.Continuation) continue;
      if (!full_redraw_ && cell == shown_.At(x, y)) {
        // A wide character's right half may have changed on its own.
        if (!(x + 1 < w && cells_.At(x + 1, y) != shown_.At(x + 1, y))) continue;
      }
      PushCell(x, y, cell);
    }
  }
  shown_ = cells_;
  full_redraw_ = false;
  if (cursor_visible_ && cursor_x_ >= 0 && cursor_y_ >= 0 && cursor_x_ < w && cursor_y_ < h) {
    move(cursor_y_, cursor_x_);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
  if (cursor_shape_ != shown_shape_) {
    WriteTerminal(ShapeSequence(cursor_shape_));
    shown_shape_ = cursor_shape_;
  }
}

}  // namespace kivo::ui
