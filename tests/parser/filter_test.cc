#include "parser/filter.h"

#include <gtest/gtest.h>

#include "parser/compress.h"
#include "tests/parser/testing/tables.h"

namespace kivo::parser {
namespace {

using testing::RebuildTables;

TEST(FilterValidMorseTest, KeepsSpacesBracketsAndTableKeysOnly) {
  auto base = RebuildTables(testing::TableSwitches());
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"CQ DE K1ABC 73", "CQ DE K1ABC 73"},
      // '<' and '>' stay wherever they stand, also outside prosigns.
      {"<AR> A<B C>D >< <", "<AR> A<B C>D >< <"},
      // Tabs, form feeds, other white space and characters without a code go.
      {"A\tB\fC\vD\u00a0E", "ABCDE"},
      {"lower Case", " C"},
      {"DON'T \"STOP\": $5!", "DONT STOP 5"},  // extended punctuation is off
      {"\u00c41", "1"},                        // European letters are off
      {"A\xff\xfe"
       "B\uFFFD",
       "AB"},
      // The last code point of the fast table and the first past it.
      {"A\u017f"
       "B\u0180"
       "C",
       "ABC"},
      {"  ", "  "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterValidMorse(c.In, &base->MorseTable), c.Out) << c.In;
}

TEST(FilterValidMorseTest, FollowsTheSwitchesOfTheTable) {
  auto all = RebuildTables(testing::TableSwitches().Extended().European());
  EXPECT_EQ(FilterValidMorse("DON'T \"STOP\": $5!", &all->MorseTable), "DON'T \"STOP\": $5!");
  EXPECT_EQ(FilterValidMorse("\u00c41 \u016c\u0108 \u00c6", &all->MorseTable),
            "\u00c41 \u016c\u0108 ");
  EXPECT_EQ(FilterValidMorse("\u017f\u016c\u0180", &all->MorseTable), "\u016c");

  auto skipped = RebuildTables(testing::TableSwitches().European("\u00e4"));
  EXPECT_EQ(FilterValidMorse("\u00c4\u00d6", &skipped->MorseTable), "\u00d6");
}

TEST(FilterAndCompressTest, EqualsCompressingTheFilteredText) {
  auto base = RebuildTables(testing::TableSwitches());
  const char* inputs[] = {
      "A\tB",         // a dropped tab joins, it does not separate
      "A \t B\f\fC",  // the spaces around it do
      "  lower Case  ", "KKKK$K \xff KKK", "<<AR>>  >>  <", "\u00c4\u00c4 A\u00a0B", "", " ",
  };
  for (const char* in : inputs) {
    for (int64_t limit : {0, 1, 3}) {
      EXPECT_EQ(FilterAndCompress(in, &base->MorseTable, limit),
                CompressSpace(FilterValidMorse(in, &base->MorseTable), limit))
          << in << " limit " << limit;
    }
  }
  EXPECT_EQ(FilterAndCompress("A\tB  c", nullptr, 0), "A B c");
}

TEST(FilterValidMorseTest, NoTableReturnsTheTextUnchanged) {
  EXPECT_EQ(FilterValidMorse("a\tb \xff", nullptr), "a\tb \xff");
  const CharTable empty;
  EXPECT_EQ(FilterValidMorse("AB <C>", &empty), " <>");
}

}  // namespace
}  // namespace kivo::parser
