#include "parser/compress.h"

#include <gtest/gtest.h>

#include "config/settings.h"

namespace kivo::parser {
namespace {

TEST(CompressSpaceTest, JoinsPiecesWithSingleSpacesAndCapsRuns) {
  struct Case {
    const char* In;
    int64_t Limit;
    const char* Out;
  } cases[] = {
      {"HELLLLO   WORLD", 3, "HELLLO WORLD"},
      {"1000000", 3, "1000"},
      {"1000000", 0, "1000000"},
      {"1000000", -2, "1000000"},
      {"BOOKKEEPER", 1, "BOKEPER"},
      {"  A \t\n\r\f\v B  ", 0, "A B"},
      // Unicode white space separates too: NBSP, ideographic space, line separator.
      {"A\u00a0\u3000B\u2028C\u0085", 0, "A B C"},
      {"   ", 3, ""},
      {"", 3, ""},
      // Runs are counted in code points, not bytes.
      {"\u00c4\u00c4\u00c4\u00c4\u00c4 \u00c4", 2, "\u00c4\u00c4 \u00c4"},
      // A run does not continue across a gap: the space breaks it.
      {"AAA  AAA", 2, "AA AA"},
      {"<<<AR>>>", 1, "<AR>"},
      // Bytes that are not valid UTF-8 pass through.
      {"A\xff  B", 0, "A\xff B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompressSpace(c.In, c.Limit), c.Out) << c.In << " limit " << c.Limit;
  }
}

TEST(CompressSpaceTest, ReadsTheLiveRepeatLimit) {
  config::UpdateSettings([](config::UserSettings& s) { s.RepeatLimit = 2; });
  EXPECT_EQ(CompressSpace(" 1000 "), "100");
  config::UpdateSettings([](config::UserSettings& s) { s.RepeatLimit = 0; });
  EXPECT_EQ(CompressSpace(" 1000 "), "1000");
}

TEST(RepeatLimitTest, CapsEveryRunIncludingSpaces) {
  EXPECT_EQ(RepeatLimit("  AAAA    B", 2), "  AA  B");
  EXPECT_EQ(RepeatLimit("AAA\u00c4\u00c4\u00c4", 2), "AA\u00c4\u00c4");
  EXPECT_EQ(RepeatLimit("AAAA  ", 0), "AAAA  ");
  EXPECT_EQ(RepeatLimit("ABAB", 1), "ABAB");
}

}  // namespace
}  // namespace kivo::parser
