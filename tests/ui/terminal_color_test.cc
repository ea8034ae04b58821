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

}  // namespace
}  // namespace kivo::ui
