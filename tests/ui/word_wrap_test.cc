// The one wrap rule, on plain text, style tags, wide characters, combining
// marks, long words and the narrowest widths.
#include "ui/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::ui {
namespace {

using Rows = std::vector<std::string>;

TEST(WordWrapTest, Table) {
  const struct {
    const char* Text;
    int Width;
    Rows Want;
  } cases[] = {
      {"", 10, {""}},
      {"hello world", 20, {"hello world"}},
      {"hello world", 11, {"hello world"}},
      {"hello world", 10, {"hello", "world"}},
      {"hello world", 5, {"hello", "world"}},
      // The Weak characters dialog once showed "(e" / "ach".
      {"Characters you miss (each one counted)", 21, {"Characters you miss", "(each one counted)"}},
      // A word longer than the width is cut at the last column.
      {"abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}},
      {"supercalifragilistic", 7, {"superca", "lifragi", "listic"}},
      // Blanks at a break are not shown, nor at the start of the next row.
      {"a    b", 3, {"a", "b"}},
      {"ab  ", 2, {"ab"}},
      // Tags take no room.
      {"[red]hello[-] [#00FF00::b]world[::-]", 5, {"hello", "world"}},
      {"[yellow]Ctrl-F[-] opens a file", 12, {"Ctrl-F opens", "a file"}},
      // Wide characters count two columns and are never split.
      {"日本語 テキスト", 4, {"日本", "語", "テキ", "スト"}},
      {"ab日", 3, {"ab", "日"}},
      // Combining marks stay with their letter.
      {"e\u0301e\u0301e\u0301", 2, {"e\u0301e\u0301", "e\u0301"}},
      // A width of 1: one character a row; a wide one still gets its row.
      {"ab c", 1, {"a", "b", "c"}},
      {"日x", 1, {"日", "x"}},
      // The text's own line breaks stay (lists, tables, key rows).
      {"one\ntwo three\n\n- item", 6, {"one", "two", "three", "", "- item"}},
      {"| a | b |\n| c | d |", 20, {"| a | b |", "| c | d |"}},
      // No width: the line stays whole.
      {"hello world", 0, {"hello world"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WrapText(c.Text, c.Width), c.Want) << c.Text << " @" << c.Width;
}

TEST(WordWrapTest, AtTheLastColumnWhenNotAtWords) {
  const std::vector<WrapCell> line(7, WrapCell{1, false});
  std::vector<WrapCell> spaced = line;
  spaced[2].Blank = true;
  const std::vector<WrapRow> rows = WrapLine(spaced, 3, /*at_words=*/false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Begin, 0u);
  EXPECT_EQ(rows[0].End, 3u);
  EXPECT_EQ(rows[1].Begin, 3u);
  EXPECT_EQ(rows[2].End, 7u);
}

}  // namespace
}  // namespace kivo::ui
