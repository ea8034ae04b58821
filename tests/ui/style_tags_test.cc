#include "ui/style_tags.h"

#include <gtest/gtest.h>

namespace kivo::ui {
namespace {

const Color kWhite = Color::Hex(0xFFFFFF);
const Color kBase = Color::Hex(0x1B2B44);
const Style kBaseStyle{kWhite, kBase, kAttrNone};

// Renders runs as "text{fg/bg/attrs}" for compact expectations.
std::string Show(const std::vector<StyledRun>& runs) {
  std::string out;
  char buf[64];
  for (const StyledRun& r : runs) {
    std::snprintf(buf, sizeof buf, "{%06X/%06X/%d}", r.Style.Fg.rgb(), r.Style.Bg.rgb(),
                  r.Style.Attrs);
    out += r.Text;
    out += buf;
  }
  return out;
}

struct Case {
  const char* Input;
  const char* Expected;
};

TEST(StyleTagsTest, ParsesTagsAndKeepsInvalidBracketsAsText) {
  const Case cases[] = {
      {"plain", "plain{FFFFFF/1B2B44/0}"},
      {"[yellow]Y", "Y{FFFF00/1B2B44/0}"},
      {"[#00FF00]G[-]w", "G{00FF00/1B2B44/0}w{FFFFFF/1B2B44/0}"},
      {"[red::b]R[::-]r", "R{FF0000/1B2B44/1}r{FF0000/1B2B44/0}"},
      {"[#00FF00::b] KIVO[white::-]\n", " KIVO{00FF00/1B2B44/1}\n{FFFFFF/1B2B44/0}"},
      {"[:darkred]x[:-]y", "x{FFFFFF/8B0000/0}y{FFFFFF/1B2B44/0}"},
      {"[yellow][Input Modified][-]", "[Input Modified]{FFFF00/1B2B44/0}"},
      {"<AR> [x] [] [::] [red", "<AR> [x] [] [::] [red{FFFFFF/1B2B44/0}"},
      {"[#12345]a[#GG0000]b", "[#12345]a[#GG0000]b{FFFFFF/1B2B44/0}"},
      {"[YELLOW]a", "a{FFFF00/1B2B44/0}"},
      {"[::bu]a", "a{FFFFFF/1B2B44/3}"},
      {"[::q]a[red:blue:b:x]b", "[::q]a[red:blue:b:x]b{FFFFFF/1B2B44/0}"},
      {"[[red]]x", "[{FFFFFF/1B2B44/0}]x{FF0000/1B2B44/0}"},
      {"[gray](Directory is empty)[-]", "(Directory is empty){808080/1B2B44/0}"},
      {"[white]", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(ParseStyledText(c.Input, kBaseStyle)), c.Expected) << c.Input;
  }
}

TEST(StyleTagsTest, StripRemovesOnlyValidTags) {
  EXPECT_EQ(StripStyleTags("[yellow::b]Title[::-] [Input Modified] [-]end"),
            "Title [Input Modified] end");
  EXPECT_EQ(StripStyleTags("[#00BFFF]books/"), "books/");
}

TEST(StyleTagsTest, EveryNamedColourIsFound) {
  // The table is searched by halving; a misordered entry would hide others.
  const char* names[] = {"aliceblue", "black",     "darkred", "deepskyblue", "gray",
                         "green",     "steelblue", "white",   "yellow",      "yellowgreen"};
  for (const char* n : names) EXPECT_TRUE(ParseColor(n).has_value()) << n;
  EXPECT_EQ(ParseColor("darkred")->rgb(), 0x8B0000u);
  EXPECT_EQ(ParseColor("#1b2b44")->rgb(), 0x1B2B44u);
  EXPECT_TRUE(ParseColor("default")->is_default());
  EXPECT_FALSE(ParseColor("notacolour").has_value());
  EXPECT_FALSE(ParseColor("").has_value());
}

}  // namespace
}  // namespace kivo::ui
