#include "morse/sendable_text.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <string>

#include "base/utf8.h"
#include "morse/code_table.h"

namespace kivo::morse {
namespace {

// The hand-written class test and the regular-expression form agree on every
// code point of the first planes.
TEST(NonMorsePatternTest, MatchesTheRegularExpressionClass) {
  RE2 re(kNonMorsePattern);
  ASSERT_TRUE(re.ok()) << re.error();
  for (char32_t cp = 1; cp < 0x30000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string s = utf8::Encode(cp);
    ASSERT_EQ(MatchesNonMorsePattern(cp), RE2::FullMatch(s, re))
        << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
  EXPECT_TRUE(MatchesNonMorsePattern(U'\v'));
  EXPECT_TRUE(MatchesNonMorsePattern(U'\u00A0'));
  EXPECT_TRUE(MatchesNonMorsePattern(U'a'));
  EXPECT_FALSE(MatchesNonMorsePattern(U'\u016C'));
}

TEST(ProcessMorseStringTest, Cases) {
  struct Case {
    bool Ext, Euro, Prosigns;
    const char* Text;
    const char* Want;
  } cases[] = {
      {false, false, true, "  qsl?  73 ", "QSL? 73"},
      {false, false, false, "<AR> K", "K"},
      {false, false, true, "<AR> K", "<AR> K"},
      {false, false, true, "CQ<QQ>DE", "CQDE"},
      {false, false, false, "DON'T", "DONT"},
      {true, false, false, "DON'T", "DON'T"},
      {false, false, false, "A $ B", "A B"},
      {false, true, false, "\u00E4", "\u00C4"},
      {false, false, false, "\u00E4", ""},
      {false, false, false, "A\tB\r\nC\fD", "A B C D"},
      {false, false, false, "A\vB", "AB"},  // vertical tab is not kept, so no split
      {false, false, false, "A\u00A0B", "AB"},
      {false, false, false, "", ""},
      {false, false, false, "\xFF\xFE", ""},
  };
  for (const Case& c : cases) {
    CodeTables t = BuildCodeTables(c.Ext, c.Euro, c.Prosigns, false, "", "");
    EXPECT_EQ(ProcessMorseString(c.Text, t), c.Want) << c.Text;
  }
}

TEST(ProcessMorseStringTest, UsesTheLiveTables) {
  PublishCodeTables(BuildCodeTables(false, false, false, true, "Q", ""));
  EXPECT_EQ(ProcessMorseString("qsl q"), "SL");
}

}  // namespace
}  // namespace kivo::morse
