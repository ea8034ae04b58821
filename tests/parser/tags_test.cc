#include "parser/tags.h"

#include <gtest/gtest.h>

namespace kivo::parser {
namespace {

TEST(RemoveBracketedRunsTest, RemovesEachRunToTheNearestClosingBracket) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"CQ [note] DE", "CQ  DE"},
      {"[a]b[c]", "b"},
      {"[[x]y]", "y]"},  // from the first '[' to the nearest ']'
      {"a]b[", "a]b["},
      {"[]x", "x"},
      {"[\u00e9\r]x", "x"},
      {"<AR> [yellow]K[-]", "<AR> K"},
      // A run never crosses a line feed.
      {"[a\nb] c", "[a\nb] c"},
      {"[x\n[y]z", "[x\nz"},
      {"[[[[\n[z]", "[[[[\n"},
      {"[open\nnext [ok] line", "[open\nnext  line"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveBracketedRuns(c.In), c.Out) << c.In;
}

}  // namespace
}  // namespace kivo::parser
