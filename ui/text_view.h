// A read-only view of text: style tags (when turned on), left, centred or
// right alignment, wrapping at the widget's width at word boundaries, and
// scrolling with the cursor keys, PgUp/PgDn, Home and
// End. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/draw.h"
#include "ui/widget.h"

namespace kivo::ui {

class TextView : public Widget {
 public:
  TextView();

  void SetText(std::string text);
  const std::string& GetText() const { return text_; }
  // A text laid out for the width it is shown at (aligned columns, charts):
  // `make` is asked for the text whenever the view is drawn at a width it
  // was not made for (first draw, resize), and its text replaces the one
  // set. Empty: the text set stays.
  void SetTextForWidth(std::function<std::string(int width)> make);
  // Whether style tags are read as tags (off: shown as written).
  void SetDynamicColors(bool on);
  void SetTextAlign(Align align) { align_ = align; }
  // Long lines continue on the next row (on), or are cut (off).
  void SetWrap(bool on);
  // Wrapping breaks at words by the one wrap rule (ui/word_wrap; on unless
  // turned off: then at the last column).
  void SetWordWrap(bool on);
  void SetScrollable(bool on) { scrollable_ = on; }
  bool Scrolls() const override { return scrollable_; }
  // Marks where a scrollable text goes on past the rows shown, so a user
  // sees there is more to scroll to: with a border on the frame (" ▲ " on
  // the top edge, " ▼ more " on the bottom edge, at the right), without one
  // "▲" / "▼" in the last column of the first / last row. With a border on
  // unless turned off; without one only when turned on (the last column may
  // hold text, as a table's edge).
  void SetScrollMarks(bool on) {
    scroll_marks_ = on;
    marks_chosen_ = true;
  }
  void SetTextColor(Color c);
  void SetTextStyle(const Style& style);

  void ScrollToBeginning() { scroll_ = 0; }
  void ScrollToEnd() { scroll_ = -1; }
  void ScrollTo(int row) { scroll_ = std::max(0, row); }
  int GetScrollOffset() const { return scroll_; }
  // After a draw: the first row shown (from 0), the rows shown and the rows
  // the text takes.
  int FirstShownRow() const { return shown_first_; }
  int ShownRows() const { return page_rows_; }
  int TotalRows() const { return static_cast<int>(rows_.size()); }
  // Rows the text takes at `width` columns.
  int LineCount(int width);

  void SetBackgroundColor(Color c) override;
  void Draw(Screen& screen) override;
  bool HandleKey(const KeyEvent& event, FocusHost& focus) override;

 private:
  struct Glyph {
    char32_t Ch;
    int Width;
    ui::Style Style;
  };
  using Row = std::vector<Glyph>;
  void Rebuild(int width);
  void DrawScrollMarks(Screen& screen, int count, int shown);

  std::string text_;
  std::function<std::string(int)> make_text_;
  int made_width_ = -1;
  bool dynamic_colors_ = false;
  Align align_ = Align::kLeft;
  bool wrap_ = true;
  bool word_wrap_ = true;
  bool scrollable_ = true;
  bool scroll_marks_ = true;
  bool marks_chosen_ = false;
  Style text_style_;
  int scroll_ = 0;  // first row shown; -1: the end
  int page_rows_ = 1;
  int shown_first_ = 0;

  bool valid_ = false;
  int built_width_ = -1;
  std::vector<Row> rows_;
};

}  // namespace kivo::ui
