// Multi-line text editing: the text wraps at word boundaries to the
// widget's inner width; the cursor moves by characters (Left/Right), by
// rows (Up/Down, PgUp/PgDn), to the row's ends (Home/End) and to the text's
// ends (Ctrl-Home/Ctrl-End); typing, Enter, Backspace, Delete and pasting
// edit at the cursor. Tab, Backtab, Esc and Ctrl-letters are left to the
// containers and captures.
//
// Made for whole books: the text is one string and an index of the starts
// of the wrapped rows is kept up to date by re-wrapping only around an edit,
// so a keystroke costs a move of the text after the cursor and a few rows
// of wrapping; drawing touches only the visible rows.
//
// The changed action runs once after every edit: each key, each paste
// (however long), and each SetText. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/widget.h"

namespace kivo::ui {

class TextArea : public Widget {
 public:
  TextArea();

  // Replaces the whole text; the cursor goes to its start, or its end.
  void SetText(std::string text, bool cursor_at_end = false);
  const std::string& GetText() const { return text_; }
  // Shown while the text is empty, wrapped by the same rule as the text.
  void SetPlaceholder(std::string text) { placeholder_ = std::move(text); }
  void SetPlaceholderStyle(const Style& style) { placeholder_style_ = style; }
  void SetTextStyle(const Style& style) { text_style_ = style; }
  void SetTextColor(Color c) { text_style_.Fg = c; }
  void SetChangedFunc(std::function<void()> f) { changed_ = std::move(f); }
  // At most `max_chars` characters (0: no bound). An edit that would go
  // beyond keeps what fits (cut at a character), then `cut` runs after the
  // changed action. SetText is not bounded.
  void SetMaxChars(size_t max_chars, std::function<void()> cut = nullptr) {
    max_chars_ = max_chars;
    cut_ = std::move(cut);
  }

  // Byte offset of the cursor in the text (always at a character start).
  size_t cursor() const { return cursor_; }
  void SetCursor(size_t offset);
  // Replaces bytes [start, end) by `text` and puts the cursor after it
  // (an edit: the changed action runs).
  void Replace(size_t start, size_t end, std::string_view text);

  // First row shown and number of wrapped rows (after a draw).
  int top_row() const { return top_row_; }
  int row_count() const { return static_cast<int>(rows_.size()); }

  void SetBackgroundColor(Color c) override;
  void Draw(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;
  std::optional<Click> ClickAt(int /*x*/, int /*y*/) override { return Click{}; }
  bool Scrolls() const override { return true; }

 private:
  // Where the row starting at `start` ends: *end is one past the last byte
  // shown, *next the start of the following row (npos for the last row).
  void WrapRow(size_t start, size_t* end, size_t* next) const;
  // Drawing is layout, then painting. Layout brings the wrap width and the
  // row index up to date for `inner` and scrolls so that the cursor's row is
  // shown; it is the only part of a draw that changes the widget.
  void Layout(const Rect& inner);
  // Paints `text` wrapped at the inner width, from the row that starts at
  // byte `first` down to the inner bottom or the end of the text.
  void PaintRows(Screen& screen, const Rect& inner, std::string_view text, size_t first,
                 const Style& style) const;
  void RebuildRows();
  // Brings the row index up to date after [start, start + old_len) became
  // `new_len` bytes.
  void UpdateRows(size_t start, size_t old_len, size_t new_len);
  int RowOf(size_t offset) const;
  // The last cursor position that belongs to row r.
  size_t RowLimit(int r) const;
  int ColumnOf(size_t offset) const;
  size_t OffsetAt(int row, int column) const;
  void MoveRows(int delta);
  void Edit(size_t start, size_t end, std::string_view text);

  std::string text_;
  std::string placeholder_;
  Style text_style_;
  Style placeholder_style_;
  size_t max_chars_ = 0;
  std::function<void()> cut_;
  std::function<void()> changed_;
  size_t cursor_ = 0;
  int desired_column_ = -1;  // kept while moving up and down
  int wrap_width_;
  std::vector<size_t> rows_;  // byte offsets where the wrapped rows start
  int top_row_ = 0;
  int page_rows_ = 1;
};

}  // namespace kivo::ui
