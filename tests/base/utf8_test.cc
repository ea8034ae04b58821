#include "base/utf8.h"

#include <gtest/gtest.h>

namespace kivo::utf8 {
namespace {

TEST(UTF8Test, DecodeAtReportsLengthAndReplacesBadBytesOneByOne) {
  struct Case {
    std::string Text;
    char32_t Cp;
    size_t Length;
  } cases[] = {
      {"A", U'A', 1},
      {"\xc3\xa4", 0xE4, 2},
      {"\xe2\x82\xac", 0x20AC, 3},
      {"\xf0\x9f\x98\x80", 0x1F600, 4},
      {"\xff", 0xFFFD, 1},
      {"\x80", 0xFFFD, 1},
      {"\xe2\x82", 0xFFFD, 1},          // cut off
      {"\xc0\x80", 0xFFFD, 1},          // overlong
      {"\xed\xa0\x80", 0xFFFD, 1},      // surrogate
      {"\xf4\x90\x80\x80", 0xFFFD, 1},  // beyond U+10FFFF
      {"\xef\xbf\xbd", 0xFFFD, 3},      // a genuine U+FFFD
  };
  for (const Case& c : cases) {
    size_t len = 0;
    EXPECT_EQ(DecodeAt(c.Text, 0, &len), c.Cp) << c.Text;
    EXPECT_EQ(len, c.Length) << c.Text;
  }
}

TEST(UTF8Test, EncodeDecodeAndLength) {
  const std::u32string cps = {U'K', 0xC4, 0x20AC, 0x1F600};
  std::string text;
  for (char32_t cp : cps) Append(cp, &text);
  EXPECT_EQ(text, "K\xc3\x84\xe2\x82\xac\xf0\x9f\x98\x80");
  EXPECT_EQ(Decode(text), std::vector<char32_t>(cps.begin(), cps.end()));
  EXPECT_EQ(Length(text), 4u);
  EXPECT_EQ(Length("a\xff"
                   "b"),
            3u);
  EXPECT_EQ(Encode(0xD800), "\xef\xbf\xbd");  // not encodable: replacement
  EXPECT_EQ(Encode(0x110000), "\xef\xbf\xbd");
}

TEST(UTF8Test, CaseMappingPerCodePoint) {
  EXPECT_EQ(ToUpper("abc \xc3\xa4\xc3\xb6\xc3\xbc \xc5\x9d \xcf\x89 1?"),
            "ABC \xc3\x84\xc3\x96\xc3\x9c \xc5\x9c \xce\xa9 1?");
  EXPECT_EQ(ToLower("ABC \xc3\x84"), "abc \xc3\xa4");
  EXPECT_EQ(ToUpper("a\xff"), "A\xef\xbf\xbd");
  // Sharp s has no simple upper case: it stays, and never becomes U+1E9E.
  EXPECT_EQ(ToUpper("stra\u00dfe"), "STRA\u00dfE");
  EXPECT_EQ(ToUpper(char32_t{0xDF}), char32_t{0xDF});
}

TEST(UTF8Test, WhiteSpaceAndFields) {
  for (char32_t cp : {0x09u, 0x0Au, 0x0Du, 0x20u, 0x85u, 0xA0u, 0x2003u, 0x2028u, 0x3000u}) {
    EXPECT_TRUE(IsSpace(cp)) << static_cast<uint32_t>(cp);
  }
  for (char32_t cp : {0x41u, 0x200Bu, 0xFEFFu, 0x00u})
    EXPECT_FALSE(IsSpace(cp)) << static_cast<uint32_t>(cp);
  EXPECT_EQ(Fields("  CQ\tCQ\xc2\xa0"
                   "DE\xe3\x80\x80K1ABC \n"),
            (std::vector<std::string>{"CQ", "CQ", "DE", "K1ABC"}));
  EXPECT_TRUE(Fields(" \t\n").empty());
  EXPECT_TRUE(Fields("").empty());
  EXPECT_EQ(TrimSpace("\xe3\x80\x80 CQ DE\t\xc2\xa0"), "CQ DE");
  EXPECT_EQ(TrimSpace(" \xe2\x80 "), "\xe2\x80");  // an invalid tail is kept, not trimmed
  EXPECT_EQ(TrimSpace(" \t\n"), "");
}

TEST(Utf8WalkTest, SequenceLengthOfEachLeadByte) {
  struct Case {
    unsigned char Lead;
    size_t Length;
  } cases[] = {{'A', 1},  {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 0}, {0xC1, 0}, {0xC2, 2},
               {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0}};
  for (const Case& c : cases) EXPECT_EQ(SequenceLength(c.Lead), c.Length) << int(c.Lead);
  EXPECT_TRUE(IsContinuationByte('\x80'));
  EXPECT_TRUE(IsContinuationByte('\xBF'));
  EXPECT_FALSE(IsContinuationByte('A'));
  EXPECT_FALSE(IsContinuationByte('\xC3'));
}

TEST(Utf8WalkTest, PreviousStartAndBoundary) {
  const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a ü € 😀 z
  EXPECT_EQ(PreviousStart(text, 0), 0u);
  EXPECT_EQ(PreviousStart(text, 1), 0u);
  EXPECT_EQ(PreviousStart(text, 3), 1u);
  EXPECT_EQ(PreviousStart(text, 6), 3u);
  EXPECT_EQ(PreviousStart(text, 10), 6u);
  EXPECT_EQ(PreviousStart(text, 11), 10u);
  // Stray continuation bytes stand alone, one byte at a time.
  const std::string stray = "a\x80\x80";
  EXPECT_EQ(PreviousStart(stray, 3), 2u);
  EXPECT_EQ(PreviousStart(stray, 2), 1u);

  EXPECT_EQ(BoundaryAtOrBefore(text, 2), 1u);
  EXPECT_EQ(BoundaryAtOrBefore(text, 5), 3u);
  EXPECT_EQ(BoundaryAtOrBefore(text, 9), 6u);
  EXPECT_EQ(BoundaryAtOrBefore(text, 6), 6u);
  EXPECT_EQ(BoundaryAtOrBefore(text, 11), 11u);
  EXPECT_EQ(BoundaryAtOrBefore(text, 99), 11u);
}

}  // namespace
}  // namespace kivo::utf8
