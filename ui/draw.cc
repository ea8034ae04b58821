#include "ui/draw.h"

#include "ui/unicode.h"

namespace kivo::ui {

void FillRect(Screen& screen, const Rect& rect, const Style& style) {
  Rect r = rect.Intersect(Rect{0, 0, screen.Width(), screen.Height()});
  for (int y = r.Y; y < r.bottom(); ++y) {
    for (int x = r.X; x < r.right(); ++x) screen.Put(x, y, U' ', style);
  }
}

int PrintText(Screen& screen, int x, int y, int max_width, std::string_view text,
              const Style& style) {
  int used = 0;
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    char32_t cp = DecodeChar(text, i, &len);
    int w = CharWidth(cp);
    if (w == 0) {
      // A combining mark goes onto the character just printed.
      if (used > 0) screen.Put(x + used, y, cp, style);
      continue;
    }
    if (used + w > max_width) break;
    screen.Put(x + used, y, cp, style);
    used += w;
  }
  return used;
}

int PrintRuns(Screen& screen, int x, int y, int max_width, const std::vector<StyledRun>& runs) {
  int used = 0;
  for (const StyledRun& run : runs) {
    if (used >= max_width) break;
    used += PrintText(screen, x + used, y, max_width - used, run.Text, run.Style);
  }
  return used;
}

int RunsWidth(const std::vector<StyledRun>& runs) {
  int w = 0;
  for (const StyledRun& run : runs) w += TextWidth(run.Text);
  return w;
}

void PrintAligned(Screen& screen, int x, int y, int width, const std::vector<StyledRun>& runs,
                  Align align) {
  int w = RunsWidth(runs);
  int offset = 0;
  if (w < width) {
    if (align == Align::kCenter) offset = (width - w) / 2;
    if (align == Align::kRight) offset = width - w;
  }
  PrintRuns(screen, x + offset, y, width - offset, runs);
}

void DrawBox(Screen& screen, const Rect& rect, const Style& border, std::string_view title,
             const Style& title_style) {
  if (rect.Width < 2 || rect.Height < 2) return;
  int l = rect.X, t = rect.Y, r = rect.right() - 1, b = rect.bottom() - 1;
  for (int x = l + 1; x < r; ++x) {
    screen.Put(x, t, U'─', border);
    screen.Put(x, b, U'─', border);
  }
  for (int y = t + 1; y < b; ++y) {
    screen.Put(l, y, U'│', border);
    screen.Put(r, y, U'│', border);
  }
  screen.Put(l, t, U'┌', border);
  screen.Put(r, t, U'┐', border);
  screen.Put(l, b, U'└', border);
  screen.Put(r, b, U'┘', border);
  if (!title.empty() && rect.Width > 2) {
    PrintAligned(screen, l + 1, t, rect.Width - 2, ParseStyledText(title, title_style),
                 Align::kCenter);
  }
}

}  // namespace kivo::ui
