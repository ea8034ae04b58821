#include "ui/text_area.h"

#include <algorithm>
#include <climits>

#include "base/utf8.h"
#include "ui/theme.h"
#include "ui/unicode.h"

namespace kivo::ui {
namespace {

// The width used before the first draw: no wrapping at all.
constexpr int kUnwrapped = INT_MAX / 4;
constexpr size_t kNoRow = static_cast<size_t>(-1);
// How many rows before an edit are wrapped again: a row's break can depend
// on text up to two rows further on (a wide character hard-broken after a
// row that ends in a space).
constexpr int kRowsBack = 3;

int GlyphWidth(char32_t cp) { return cp == '\t' ? 1 : CharWidth(cp); }

// Where the row of `text` starting at `start` ends when wrapped at `width`
// columns: *end is one past the last byte shown, *next the start of the
// following row (kNoRow for the last row). The one wrap rule of the widget:
// the text and the placeholder are both laid out by it.
void WrapTextRow(std::string_view text, int width, size_t start, size_t* end, size_t* next) {
  int col = 0;
  size_t after_space = kNoRow;
  size_t i = start;
  const size_t size = text.size();
  while (true) {
    if (i >= size) {
      *end = size;
      // A row filled to the last column is followed by an empty one, so a
      // cursor at the end of the text has a place to stand.
      *next = (col >= width && size > start) ? size : kNoRow;
      if (*next == start) *next = kNoRow;
      return;
    }
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      *end = i;
      *next = i + 1;
      return;
    }
    size_t len = 1;
    char32_t cp = c < 0x80 ? c : DecodeChar(text, i, &len);
    int w = GlyphWidth(cp);
    if (col + w > width && col > 0) {
      if (cp == ' ') {
        *end = i;  // the space hangs past the edge
        *next = i + 1;
      } else if (after_space != kNoRow) {
        *end = *next = after_space;
      } else {
        *end = *next = i;
      }
      return;
    }
    if (cp == ' ') after_space = i + 1;
    col += w;
    i += len;
  }
}

}  // namespace

TextArea::TextArea()
    : text_style_{CurrentTheme().PrimaryText, CurrentTheme().Background, 0},
      placeholder_style_{CurrentTheme().PlaceholderText, CurrentTheme().Background, 0},
      wrap_width_(kUnwrapped) {
  rows_.push_back(0);
}

void TextArea::SetBackgroundColor(Color c) {
  Widget::SetBackgroundColor(c);
  text_style_.Bg = c;
  placeholder_style_.Bg = c;
}

void TextArea::SetText(std::string text, bool cursor_at_end) {
  text_ = std::move(text);
  cursor_ = cursor_at_end ? text_.size() : 0;
  desired_column_ = -1;
  top_row_ = 0;
  RebuildRows();
  if (changed_) changed_();
}

void TextArea::SetCursor(size_t offset) {
  cursor_ = utf8::BoundaryAtOrBefore(text_, offset);
  desired_column_ = -1;
}

void TextArea::Replace(size_t start, size_t end, std::string_view text) {
  start = std::min(start, text_.size());
  end = std::max(start, std::min(end, text_.size()));
  bool cut = false;
  if (max_chars_ > 0) {
    const size_t kept =
        utf8::Length(text_) - utf8::Length(std::string_view(text_).substr(start, end - start));
    size_t room = max_chars_ > kept ? max_chars_ - kept : 0;
    size_t fits = 0;
    while (fits < text.size() && room > 0) {
      size_t length = 0;
      utf8::DecodeAt(text, fits, &length);
      fits += length;
      --room;
    }
    cut = fits < text.size();
    text = text.substr(0, fits);
  }
  Edit(start, end, text);
  if (changed_) changed_();
  if (cut && cut_) cut_();
}

void TextArea::Edit(size_t start, size_t end, std::string_view text) {
  text_.replace(start, end - start, text);
  UpdateRows(start, end - start, text.size());
  cursor_ = start + text.size();
  desired_column_ = -1;
}

void TextArea::WrapRow(size_t start, size_t* end, size_t* next) const {
  WrapTextRow(text_, wrap_width_, start, end, next);
}

void TextArea::RebuildRows() {
  rows_.clear();
  size_t start = 0;
  while (true) {
    rows_.push_back(start);
    size_t end = 0, next = 0;
    WrapRow(start, &end, &next);
    if (next == kNoRow) break;
    start = next;
  }
}

void TextArea::UpdateRows(size_t start, size_t old_len, size_t new_len) {
  const long delta = static_cast<long>(new_len) - static_cast<long>(old_len);
  int r = std::max(0, RowOf(start) - kRowsBack);
  // RowOf looks at the old offsets, which still hold before `start`.
  std::vector<size_t> fresh;
  size_t s = rows_[static_cast<size_t>(r)];
  size_t j = static_cast<size_t>(r);  // scans the old rows for a match
  while (true) {
    fresh.push_back(s);
    size_t end = 0, next = 0;
    WrapRow(s, &end, &next);
    if (next == kNoRow) {
      rows_.resize(static_cast<size_t>(r));
      rows_.insert(rows_.end(), fresh.begin(), fresh.end());
      return;
    }
    s = next;
    if (s >= start + new_len) {
      // Wrapping from a row start is the same wherever it came from: once a
      // new row starts where an old one did (shifted), the rest is known.
      size_t old = static_cast<size_t>(static_cast<long>(s) - delta);
      while (j < rows_.size() && rows_[j] < old) ++j;
      if (j < rows_.size() && rows_[j] == old && old >= start + old_len) {
        std::vector<size_t> updated;
        updated.reserve(static_cast<size_t>(r) + fresh.size() + (rows_.size() - j));
        updated.insert(updated.end(), rows_.begin(), rows_.begin() + r);
        updated.insert(updated.end(), fresh.begin(), fresh.end());
        for (size_t k = j; k < rows_.size(); ++k) {
          updated.push_back(static_cast<size_t>(static_cast<long>(rows_[k]) + delta));
        }
        rows_ = std::move(updated);
        return;
      }
    }
  }
}

int TextArea::RowOf(size_t offset) const {
  auto it = std::upper_bound(rows_.begin(), rows_.end(), offset);
  return static_cast<int>(it - rows_.begin()) - 1;
}

size_t TextArea::RowLimit(int r) const {
  size_t end = 0, next = 0;
  WrapRow(rows_[static_cast<size_t>(r)], &end, &next);
  if (next == kNoRow) return text_.size();
  if (end < next) return end;  // before the line break or hanging space
  return PrevCharStart(text_, next);
}

int TextArea::ColumnOf(size_t offset) const {
  int r = RowOf(offset);
  int col = 0;
  size_t len = 0;
  for (size_t i = rows_[static_cast<size_t>(r)]; i < offset; i += len) {
    col += GlyphWidth(DecodeChar(text_, i, &len));
  }
  return col;
}

size_t TextArea::OffsetAt(int row, int column) const {
  row = std::max(0, std::min(row, row_count() - 1));
  size_t limit = RowLimit(row);
  size_t i = rows_[static_cast<size_t>(row)];
  int col = 0;
  size_t len = 0;
  while (i < limit) {
    int w = GlyphWidth(DecodeChar(text_, i, &len));
    if (col + w > column) break;
    col += w;
    i += len;
  }
  return i;
}

void TextArea::MoveRows(int delta) {
  if (desired_column_ < 0) desired_column_ = ColumnOf(cursor_);
  int row = RowOf(cursor_) + delta;
  if (row < 0) {
    cursor_ = 0;
  } else if (row >= row_count()) {
    cursor_ = text_.size();
  } else {
    cursor_ = OffsetAt(row, desired_column_);
  }
}

bool TextArea::HandleKey(const KeyEvent& event, FocusHost& /*focus*/) {
  switch (event.Key) {
    case Key::kRune:
      if (event.Mods & (kModAlt | kModCtrl)) return false;
      {
        std::string s;
        utf8::Append(event.Rune, &s);
        Replace(cursor_, cursor_, s);
      }
      return true;
    case Key::kPaste:
      Replace(cursor_, cursor_, event.Text);
      return true;
    case Key::kEnter:
      Replace(cursor_, cursor_, "\n");
      return true;
    case Key::kBackspace:
      if (cursor_ > 0) Replace(PrevCharStart(text_, cursor_), cursor_, "");
      return true;
    case Key::kDelete:
      if (cursor_ < text_.size()) Replace(cursor_, NextCharStart(text_, cursor_), "");
      return true;
    case Key::kLeft:
      SetCursor(PrevCharStart(text_, cursor_));
      return true;
    case Key::kRight:
      SetCursor(NextCharStart(text_, cursor_));
      return true;
    case Key::kUp:
      MoveRows(-1);
      return true;
    case Key::kDown:
      MoveRows(1);
      return true;
    case Key::kPageUp:
      MoveRows(-page_rows_);
      return true;
    case Key::kPageDown:
      MoveRows(page_rows_);
      return true;
    case Key::kHome:
      if (event.Mods & kModCtrl) {
        SetCursor(0);
      } else {
        SetCursor(rows_[static_cast<size_t>(RowOf(cursor_))]);
      }
      return true;
    case Key::kEnd:
      if (event.Mods & kModCtrl) {
        SetCursor(text_.size());
      } else {
        SetCursor(RowLimit(RowOf(cursor_)));
      }
      return true;
    default:
      return false;
  }
}

void TextArea::Layout(const Rect& inner) {
  if (inner.Width != wrap_width_) {
    wrap_width_ = inner.Width;
    RebuildRows();
  }
  page_rows_ = std::max(1, inner.Height);
  const int cursor_row = RowOf(cursor_);
  if (cursor_row < top_row_) top_row_ = cursor_row;
  if (cursor_row >= top_row_ + inner.Height) top_row_ = cursor_row - inner.Height + 1;
  top_row_ = std::max(0, std::min(top_row_, row_count() - 1));
}

void TextArea::PaintRows(Screen& screen, const Rect& inner, std::string_view text, size_t first,
                         const Style& style) const {
  size_t start = first;
  for (int y = inner.Y; y < inner.bottom(); ++y) {
    size_t end = 0, next = 0;
    WrapTextRow(text, inner.Width, start, &end, &next);
    int x = inner.X;
    size_t len = 0;
    for (size_t i = start; i < end; i += len) {
      char32_t cp = DecodeChar(text, i, &len);
      int w = GlyphWidth(cp);
      if (w == 0) {
        // A combining mark goes onto the character just drawn.
        if (x > inner.X) screen.Put(x, y, cp, style);
        continue;
      }
      if (x + w > inner.right()) break;
      screen.Put(x, y, cp == '\t' ? U' ' : cp, style);
      x += w;
    }
    if (next == kNoRow) return;
    start = next;
  }
}

void TextArea::Draw(Screen& screen) {
  DrawFrame(screen);
  Rect inner = InnerRect();
  if (inner.empty()) return;
  Layout(inner);
  if (text_.empty()) {
    // The placeholder is shown while there is no text, wrapped like it.
    PaintRows(screen, inner, placeholder_, 0, placeholder_style_);
  } else {
    PaintRows(screen, inner, text_, rows_[static_cast<size_t>(top_row_)], text_style_);
  }
  if (HasFocus()) {
    int col = std::min(ColumnOf(cursor_), inner.Width - 1);
    screen.ShowCursor(inner.X + col, inner.Y + RowOf(cursor_) - top_row_);
  }
}

}  // namespace kivo::ui
