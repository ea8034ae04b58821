#include "ui/text_view.h"

#include "ui/style_tags.h"
#include "ui/theme.h"
#include "ui/unicode.h"
#include "ui/word_wrap.h"

namespace kivo::ui {

TextView::TextView() : text_style_{CurrentTheme().PrimaryText, CurrentTheme().Background, 0} {}

void TextView::SetText(std::string text) {
  text_ = std::move(text);
  valid_ = false;
}

void TextView::SetTextForWidth(std::function<std::string(int width)> make) {
  make_text_ = std::move(make);
  made_width_ = -1;
}

void TextView::SetDynamicColors(bool on) {
  dynamic_colors_ = on;
  valid_ = false;
}

void TextView::SetWrap(bool on) {
  wrap_ = on;
  valid_ = false;
}

void TextView::SetWordWrap(bool on) {
  word_wrap_ = on;
  valid_ = false;
}

void TextView::SetTextColor(Color c) {
  text_style_.Fg = c;
  valid_ = false;
}

void TextView::SetTextStyle(const Style& style) {
  text_style_ = style;
  valid_ = false;
}

void TextView::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  text_style_.Bg = c;
  valid_ = false;
}

int TextView::LineCount(int width) {
  Rebuild(width);
  return static_cast<int>(rows_.size());
}

void TextView::Rebuild(int width) {
  if (valid_ && built_width_ == width) return;
  valid_ = true;
  built_width_ = width;
  rows_.clear();
  std::vector<StyledRun> runs = dynamic_colors_
                                    ? ParseStyledText(text_, text_style_)
                                    : std::vector<StyledRun>{StyledRun{text_, text_style_}};
  // Split into logical lines of glyphs.
  std::vector<Row> lines(1);
  for (const StyledRun& run : runs) {
    size_t len = 0;
    for (size_t i = 0; i < run.Text.size(); i += len) {
      char32_t cp = DecodeChar(run.Text, i, &len);
      if (cp == '\n') {
        lines.emplace_back();
        continue;
      }
      if (cp == '\t') cp = ' ';
      int w = CharWidth(cp);
      // A combining mark stays with the character before it.
      if (w == 0 && (!IsCombiningMark(cp) || lines.back().empty())) continue;
      lines.back().push_back(Glyph{cp, w, run.Style});
    }
  }
  for (Row& line : lines) {
    if (!wrap_ || width <= 0) {
      rows_.push_back(std::move(line));
      continue;
    }
    std::vector<WrapCell> cells;
    cells.reserve(line.size());
    for (const Glyph& g : line) cells.push_back(WrapCell{g.Width, g.Ch == ' '});
    for (const WrapRow& r : WrapLine(cells, width, word_wrap_)) {
      rows_.emplace_back(line.begin() + static_cast<long>(r.Begin),
                         line.begin() + static_cast<long>(r.End));
    }
  }
}

void TextView::Draw(Screen& screen) {
  DrawFrame(screen);
  Rect inner = InnerRect();
  if (inner.empty()) return;
  if (make_text_ && made_width_ != inner.Width) {
    made_width_ = inner.Width;
    SetText(make_text_(inner.Width));
  }
  Rebuild(inner.Width);
  page_rows_ = inner.Height;
  int count = static_cast<int>(rows_.size());
  int max_scroll = std::max(0, count - inner.Height);
  if (scroll_ < 0 || scroll_ > max_scroll) scroll_ = max_scroll;
  if (!scrollable_) scroll_ = 0;
  shown_first_ = scroll_;
  for (int r = 0; r < inner.Height && scroll_ + r < count; ++r) {
    const Row& row = rows_[static_cast<size_t>(scroll_ + r)];
    int w = 0;
    for (const Glyph& g : row) w += g.Width;
    int x = inner.X;
    if (w < inner.Width && align_ == Align::kCenter) x += (inner.Width - w) / 2;
    if (w < inner.Width && align_ == Align::kRight) x += inner.Width - w;
    const int row_x = x;
    for (const Glyph& g : row) {
      if (x + g.Width > inner.right()) break;
      if (g.Width > 0 || x > row_x) screen.Put(x, inner.Y + r, g.Ch, g.Style);
      x += g.Width;
    }
  }
  if (scroll_marks_ && scrollable_ && (border() || marks_chosen_)) {
    DrawScrollMarks(screen, count, inner.Height);
  }
}

void TextView::DrawScrollMarks(Screen& screen, int count, int shown) {
  const Rect r = rect();
  const Style style{text_style_.Fg, background_color(), kAttrBold};
  if (!border()) {
    // No frame to write on: the last column of the first and last rows.
    const Rect inner = InnerRect();
    if (scroll_ > 0) screen.Put(inner.right() - 1, inner.Y, U'\u25B2', style);
    if (scroll_ + shown < count)
      screen.Put(inner.right() - 1, inner.bottom() - 1, U'\u25BC', style);
    return;
  }
  auto mark = [&](int y, std::string_view text) {
    int x = r.right() - 2 - TextWidth(text);
    if (x <= r.X) return;
    PrintText(screen, x, y, TextWidth(text), text, style);
  };
  if (scroll_ > 0) mark(r.Y, " \u25B2 ");
  if (scroll_ + shown < count) mark(r.bottom() - 1, " \u25BC more ");
}

bool TextView::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  if (!scrollable_) return false;
  int count = static_cast<int>(rows_.size());
  int max_scroll = std::max(0, count - page_rows_);
  int before = scroll_ < 0 ? max_scroll : scroll_;
  int s = before;
  switch (event.Key) {
    case Key::kUp:
      --s;
      break;
    case Key::kDown:
      ++s;
      break;
    case Key::kPageUp:
      s -= page_rows_;
      break;
    case Key::kPageDown:
      s += page_rows_;
      break;
    case Key::kHome:
      s = 0;
      break;
    case Key::kEnd:
      s = max_scroll;
      break;
    default:
      return false;
  }
  scroll_ = std::max(0, std::min(s, max_scroll));
  return true;
}

}  // namespace kivo::ui
