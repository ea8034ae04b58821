#include "ui/ncurses_screen.h"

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

namespace kivo::ui {
namespace {

struct Rgb {
  int r, g, b;
};

// The usual look of the 16 basic terminal colours (xterm's defaults).
constexpr std::array<Rgb, 16> kBasic = {{{0, 0, 0},
                                         {205, 0, 0},
                                         {0, 205, 0},
                                         {205, 205, 0},
                                         {0, 0, 238},
                                         {205, 0, 205},
                                         {0, 205, 205},
                                         {229, 229, 229},
                                         {127, 127, 127},
                                         {255, 0, 0},
                                         {0, 255, 0},
                                         {255, 255, 0},
                                         {92, 92, 255},
                                         {255, 0, 255},
                                         {0, 255, 255},
                                         {255, 255, 255}}};

int Distance(const Rgb& a, const Rgb& b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  // Weighted towards green, as the eye is.
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

int NearestBasic(const Rgb& c, int count) {
  int best = 0, best_d = INT_MAX;
  for (int i = 0; i < count; ++i) {
    int d = Distance(c, kBasic[static_cast<size_t>(i)]);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// The nearest entry of the xterm 256-colour palette's 6x6x6 cube and grey
// ramp (16..255; the first 16 vary between terminals and are not used).
int Nearest256(const Rgb& c) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    }
    return best;
  };
  int ri = level(c.r), gi = level(c.g), bi = level(c.b);
  Rgb cube{kLevels[ri], kLevels[gi], kLevels[bi]};
  int cube_index = 16 + 36 * ri + 6 * gi + bi;
  int grey_avg = (c.r + c.g + c.b) / 3;
  int gi2 = grey_avg < 8 ? 0 : std::min(23, (grey_avg - 8 + 5) / 10);
  int gv = 8 + 10 * gi2;
  Rgb grey{gv, gv, gv};
  return Distance(c, grey) < Distance(c, cube) ? 232 + gi2 : cube_index;
}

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

constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";

}  // namespace

NcursesScreen::NcursesScreen() = default;

NcursesScreen::~NcursesScreen() { Finish(); }

Status NcursesScreen::Start() {
  if (started_) return Status();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Status::Error("standard input and output must be a terminal");
  }
  // Wide-character output needs the user's character set; only the
  // character type category is taken from the environment.
  const char* ctype = setlocale(LC_CTYPE, nullptr);
  if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0) {
    setlocale(LC_CTYPE, "");
  }
  const char* term = getenv("TERM");
  if (term == nullptr || *term == '\0') return Status::Error("TERM is not set");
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
  if (has_colors()) {
    start_color();
    use_default_colors();
    int rgb_flag = tigetflag(const_cast<char*>("RGB"));
    if (COLORS >= (1 << 24) || (rgb_flag > 0 && COLORS >= 256)) {
      mode_ = COLORS >= (1 << 24) ? ColorMode::kDirect : ColorMode::k256;
    } else if (COLORS >= 256) {
      mode_ = ColorMode::k256;
    } else if (COLORS >= 16) {
      mode_ = ColorMode::k16;
    } else if (COLORS >= 8) {
      mode_ = ColorMode::k8;
    }
  }
  started_ = true;
  WriteTerminal(kPasteOn);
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

int NcursesScreen::ColorNumber(Color c) const {
  if (c.is_default()) return -1;
  Rgb rgb{c.r(), c.g(), c.b()};
  switch (mode_) {
    case ColorMode::kDirect:
      return static_cast<int>(c.rgb());
    case ColorMode::k256:
      return Nearest256(rgb);
    case ColorMode::k16:
      return NearestBasic(rgb, 16);
    case ColorMode::k8:
      return NearestBasic(rgb, 8);
    case ColorMode::kNone:
      return -1;
  }
  return -1;
}

int NcursesScreen::PairFor(const Style& style) {
  if (mode_ == ColorMode::kNone) return 0;
  int fg = ColorNumber(style.fg), bg = ColorNumber(style.bg);
  if (fg < 0 && bg < 0) return 0;
  int pair = alloc_pair(fg, bg);
  return pair < 0 ? 0 : pair;
}

void NcursesScreen::PushCell(int x, int y, const Cell& cell) {
  attr_t attrs = A_NORMAL;
  if (cell.style.attrs & kAttrBold) attrs |= A_BOLD;
  if (cell.style.attrs & kAttrUnderline) attrs |= A_UNDERLINE;
  if (cell.style.attrs & kAttrReverse) attrs |= A_REVERSE;
  if (cell.style.attrs & kAttrBlink) attrs |= A_BLINK;
  if (cell.style.attrs & kAttrDim) attrs |= A_DIM;
  if (cell.style.attrs & kAttrItalic) attrs |= A_ITALIC;
  int pair = PairFor(cell.style);
  // The character, its combining marks, and the terminating zero.
  wchar_t text[Cell::kMaxMarks + 2] = {static_cast<wchar_t>(cell.ch)};
  size_t n = 1;
  for (char32_t m : cell.marks) {
    if (m != 0) text[n++] = static_cast<wchar_t>(m);
  }
  text[n] = L'\0';
  cchar_t cc;
  setcchar(&cc, text, attrs, 0, &pair);
  mvadd_wch(y, x, &cc);
}

void NcursesScreen::Flush() {
  if (!started_) return;
  const int w = cells_.width(), h = cells_.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Cell& cell = cells_.At(x, y);
      if (cell.continuation) continue;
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
