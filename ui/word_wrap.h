// The one rule by which text views, dialog texts and message boxes break a
// line that is wider than the room they have: at the last blank that still
// fits (the blanks at the break are not shown, and the next row does not
// start with them), or, for a word longer than the whole width, inside the
// word at the last column; a character wider than the width gets a row of
// its own. Lines broken by the text itself stay broken (lists, tables and
// key rows keep their rows; a paragraph written as one line fills the width
// it gets). Pure; any thread.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::ui {

// One character cell of a line: its width in columns (0 for a combining
// mark), and whether it is a blank a row may break at.
struct WrapCell {
  int Width = 1;
  bool Blank = false;
};

// The cells [Begin, End) of one row.
struct WrapRow {
  size_t Begin = 0;
  size_t End = 0;
};

// The rows of one line at `width` columns (at least one row, empty for an
// empty line). With `at_words` off, rows break at the last column only.
// A width of 0 or less leaves the line whole.
std::vector<WrapRow> WrapLine(std::span<const WrapCell> line, int width, bool at_words = true);

// `text` with style tags (tags take no room) and line breaks, wrapped at
// words to `width` columns: the rows as plain text.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace kivo::ui
