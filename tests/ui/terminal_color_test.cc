// Which terminal colour number a colour is drawn as at each colour depth,
// and how the depth follows the terminal description and COLORTERM.
#include <gtest/gtest.h>

#include <vector>

#include "ui/color.h"

namespace kivo::ui {
namespace {

TEST(ChooseColorDepthTest, FollowsTheDescriptionAndColorterm) {
  struct Case {
    int Colors;
    bool Rgb;
    const char* Colorterm;
    ColorDepth Want;
  };
  const Case cases[] = {
      {0, false, "", ColorDepth::kNone},
      {8, false, "", ColorDepth::k8},
      {16, false, "", ColorDepth::k16},
      {256, false, "", ColorDepth::k256},
      {1 << 24, true, "", ColorDepth::kDirect},
      {256, true, "", ColorDepth::k256},
      // A terminal announcing only 256 (or 8) colours, with COLORTERM.
      {256, false, "truecolor", ColorDepth::kDirect},
      {256, false, "24bit", ColorDepth::kDirect},
      {8, false, "truecolor", ColorDepth::kDirect},
      // Other values, and no colours at all, change nothing.
      {256, false, "yes", ColorDepth::k256},
      {256, false, "TrueColor ", ColorDepth::k256},
      {0, false, "truecolor", ColorDepth::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColorDepth(c.Colors, c.Rgb, c.Colorterm), c.Want)
        << c.Colors << " " << c.Rgb << " '" << c.Colorterm << "'";
  }
}

TEST(TerminalColorTest, NearestWithoutFallbacks) {
  struct Case {
    uint32_t Rgb;
    ColorDepth Depth;
    int Want;
  };
  const Case cases[] = {
      {0xFFFFFF, ColorDepth::kDirect, 0xFFFFFF},
      {0x1B2B44, ColorDepth::kDirect, 0x1B2B44},
      {0x000003, ColorDepth::kDirect, 8},  // never a basic colour number
      {0x000000, ColorDepth::kDirect, 0},
      {0xFFFFFF, ColorDepth::k256, 231},
      {0x000000, ColorDepth::k256, 16},
      {0x808080, ColorDepth::k256, 244},
      {0xFF0000, ColorDepth::k256, 196},
      // The dark greyish blue has no blue near it in the palette.
      {0x1B2B44, ColorDepth::k256, 236},
      {0xFFFFFF, ColorDepth::k16, 15},
      {0xFFFFFF, ColorDepth::k8, 7},
      {0xFF0000, ColorDepth::k16, 9},
      {0xFF0000, ColorDepth::k8, 1},
      {0x006400, ColorDepth::k8, 0},
      {0xFFFFFF, ColorDepth::kNone, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalColor(Color::Hex(c.Rgb), c.Depth), c.Want)
        << std::hex << c.Rgb << " depth " << static_cast<int>(c.Depth);
  }
  for (ColorDepth d : {ColorDepth::k8, ColorDepth::k256, ColorDepth::kDirect}) {
    EXPECT_EQ(TerminalColor(Color::Default(), d), -1);
  }
}

TEST(TerminalColorTest, FallbacksApplyToTheirColourOnlyAndNeverInDirectColour) {
  const std::vector<ColorFallback> table = {{0x1B2B44, 17, 4, 4}, {0x006400, 22, 2, 2}};
  EXPECT_EQ(TerminalColor(Color::Hex(0x1B2B44), ColorDepth::k256, table), 17);
  EXPECT_EQ(TerminalColor(Color::Hex(0x1B2B44), ColorDepth::k16, table), 4);
  EXPECT_EQ(TerminalColor(Color::Hex(0x1B2B44), ColorDepth::k8, table), 4);
  EXPECT_EQ(TerminalColor(Color::Hex(0x006400), ColorDepth::k8, table), 2);
  EXPECT_EQ(TerminalColor(Color::Hex(0x1B2B44), ColorDepth::kDirect, table), 0x1B2B44);
  // A neighbour of a table colour is still drawn as its own nearest.
  EXPECT_EQ(TerminalColor(Color::Hex(0x1B2B45), ColorDepth::k256, table), 236);
  EXPECT_EQ(TerminalColor(Color::Hex(0xFFFFFF), ColorDepth::k8, table), 7);
}

TEST(ContrastTest, FollowsTheWcagFormulaOnXtermsPalette) {
  EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0x777777, 0x777777), 1.0, 1e-9);
  // Red on xterm's blue, as a 16-colour screen showed the help's warnings.
  EXPECT_NEAR(ContrastRatio(XtermPaletteRgb(1), XtermPaletteRgb(4)), 1.61, 0.01);
  EXPECT_EQ(XtermPaletteRgb(4), 0x0000EEu);
  EXPECT_EQ(XtermPaletteRgb(17), 0x00005Fu);
  EXPECT_EQ(XtermPaletteRgb(231), 0xFFFFFFu);
  EXPECT_EQ(XtermPaletteRgb(232), 0x080808u);
  EXPECT_EQ(ShownRgb(0x123456, ColorDepth::kDirect), 0x123456u);
  EXPECT_EQ(ShownRgb(9, ColorDepth::k16), 0xFF0000u);
}

TEST(ReadableColorsTest, MovesOnlyTheTextAndOnlyWhenItDoesNotRead) {
  const std::vector<ColorFallback> table = {{0x1B2B44, 17, 4, 4}};
  struct Case {
    uint32_t Fg, Bg;
    ColorDepth Depth;
    int WantFg;  // -2: anything that reads
  };
  const Case cases[] = {
      // A pair that reads is drawn as TerminalColor draws it.
      {0xFFFFFF, 0x1B2B44, ColorDepth::kDirect, 0xFFFFFF},
      {0xFFFFFF, 0x1B2B44, ColorDepth::k16, 15},
      {0xFFFF00, 0x1B2B44, ColorDepth::k8, 3},
      // Red on the dark blue: lighter in direct colour, another entry where
      // only the basic colours are left.
      {0xFF0000, 0x1B2B44, ColorDepth::kDirect, -2},
      {0xFF0000, 0x1B2B44, ColorDepth::k16, -2},
      {0xFF0000, 0x1B2B44, ColorDepth::k8, -2},
      // White on bright green turns dark.
      {0xFFFFFF, 0x00FF00, ColorDepth::k16, -2},
  };
  for (const Case& c : cases) {
    const TerminalColors got = ReadableColors(Color::Hex(c.Fg), Color::Hex(c.Bg), c.Depth, table);
    EXPECT_EQ(got.Bg, TerminalColor(Color::Hex(c.Bg), c.Depth, table)) << std::hex << c.Fg;
    if (c.WantFg != -2) {
      EXPECT_EQ(got.Fg, c.WantFg) << std::hex << c.Fg;
    }
    EXPECT_GE(ContrastRatio(ShownRgb(got.Fg, c.Depth), ShownRgb(got.Bg, c.Depth)), kMinTextContrast)
        << std::hex << c.Fg << " on " << c.Bg;
  }
  // Lifted red stays red: its red channel stays the strongest.
  const int lifted =
      ReadableColors(Color::Hex(0xFF0000), Color::Hex(0x1B2B44), ColorDepth::kDirect).Fg;
  EXPECT_EQ((lifted >> 16) & 0xFF, 0xFF);
  EXPECT_LT(lifted & 0xFF, 0xFF);
  // The terminal's own colours are left alone.
  EXPECT_EQ(ReadableColors(Color::Default(), Color::Hex(0x000000), ColorDepth::k8).Fg, -1);
  EXPECT_EQ(ReadableColors(Color::Hex(0x000001), Color::Default(), ColorDepth::k8).Bg, -1);
}

// Whatever colour a style tag names, it reads on the backgrounds a screen
// may choose, light or dark.
TEST(ReadableColorsTest, EveryNamedColourReadsInEveryDepth) {
  const char* names[] = {"red",   "blue",   "green",  "gray",   "navy",   "purple",
                         "olive", "maroon", "teal",   "silver", "orange", "magenta",
                         "black", "white",  "yellow", "cyan",   "indigo", "pink"};
  const uint32_t backgrounds[] = {0x000000, 0xFFFFFF, 0x1B2B44, 0x006400, 0x4682B4, 0x808080};
  for (ColorDepth d : {ColorDepth::kDirect, ColorDepth::k256, ColorDepth::k16, ColorDepth::k8}) {
    for (uint32_t bg : backgrounds) {
      for (const char* name : names) {
        const Color fg = *ParseColor(name);
        const TerminalColors got = ReadableColors(fg, Color::Hex(bg), d);
        EXPECT_GE(ContrastRatio(ShownRgb(got.Fg, d), ShownRgb(got.Bg, d)), kMinTextContrast)
            << name << " on " << std::hex << bg << " depth " << static_cast<int>(d);
      }
    }
  }
}

}  // namespace
}  // namespace kivo::ui
