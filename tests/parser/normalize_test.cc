#include "parser/normalize.h"

#include <gtest/gtest.h>

namespace kivo::parser {
namespace {

TEST(NormalizeTextTest, ReplacesTypographicCharactersAndUpperCases) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"\u201Cquoted\u201D \u2018single\u2019", "\"QUOTED\" 'SINGLE'"},
      {"em\u2014dash en\u2013dash wait\u2026", "EM-DASH EN-DASH WAIT..."},
      {"line one\r\nline two", "LINE ONE LINE TWO"},  // Windows line end -> one space
      {"a\tb\nc\rd", "A B CD"},
      {"\r\r\n\n", "  "},
      {"", ""},
      {"cq de k1abc 73", "CQ DE K1ABC 73"},
      // Upper-casing is per code point, beyond ASCII too.
      {"\u00e4\u00f6\u00fc \u0109\u016d \u00e9", "\u00c4\u00d6\u00dc \u0108\u016c \u00c9"},
      {"\u00ff\u0461", "\u0178\u0460"},
      {"<ar> [x]", "<AR> [X]"},
      // Invalid bytes become U+FFFD, one per byte.
      {"a\xff"
       "b",
       "A\uFFFD"
       "B"},
      {"\xe2\x80", "\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeText(c.In), c.Out) << c.In;
}

}  // namespace
}  // namespace kivo::parser
