// Every text colour of the theme reads on every background of the theme,
// in each colour depth the terminal screen draws in, measured by the WCAG
// formula on xterm's default palette.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/shell/main_screen.h"
#include "app/shell/theme_colors.h"
#include "ui/color.h"

namespace kivo::app {
namespace {

std::string Hex(uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", rgb);
  return buf;
}

const char* Name(ui::ColorDepth depth) {
  switch (depth) {
    case ui::ColorDepth::kDirect:
      return "direct";
    case ui::ColorDepth::k256:
      return "256";
    case ui::ColorDepth::k16:
      return "16";
    default:
      return "8";
  }
}

constexpr ui::ColorDepth kDepths[] = {ui::ColorDepth::kDirect, ui::ColorDepth::k256,
                                      ui::ColorDepth::k16, ui::ColorDepth::k8};

TEST(ThemeContrastTest, EveryTextColourReadsOnEveryBackgroundInEveryDepth) {
  const auto fallbacks = MainThemeFallbacks();
  for (ui::ColorDepth depth : kDepths) {
    for (uint32_t bg : kThemeBackgrounds) {
      for (uint32_t fg : kThemeTextColors) {
        const ui::TerminalColors c =
            ui::ReadableColors(ui::Color::Hex(fg), ui::Color::Hex(bg), depth, fallbacks);
        const double ratio =
            ui::ContrastRatio(ui::ShownRgb(c.Fg, depth), ui::ShownRgb(c.Bg, depth));
        EXPECT_GE(ratio, ui::kMinTextContrast) << Name(depth) << ": " << Hex(fg) << " on "
                                               << Hex(bg) << " drawn as " << c.Fg << " on " << c.Bg;
      }
    }
  }
}

// The backgrounds keep their look: the dark blue stays blue and the focus
// green stays green, whatever text stands on them.
TEST(ThemeContrastTest, BackgroundsKeepTheirFallbacks) {
  const auto fallbacks = MainThemeFallbacks();
  struct Case {
    uint32_t Bg;
    ui::ColorDepth Depth;
    int Want;
  };
  const Case cases[] = {
      {kThemeMainBackground, ui::ColorDepth::k256, 17},
      {kThemeMainBackground, ui::ColorDepth::k16, 4},
      {kThemeMainBackground, ui::ColorDepth::k8, 4},
      {kThemeContrastBackground, ui::ColorDepth::k16, 2},
      {kThemeContrastBackground, ui::ColorDepth::k8, 2},
      {kThemeMainBackground, ui::ColorDepth::kDirect, static_cast<int>(kThemeMainBackground)},
  };
  for (const Case& c : cases) {
    for (uint32_t fg : kThemeTextColors) {
      EXPECT_EQ(ui::ReadableColors(ui::Color::Hex(fg), ui::Color::Hex(c.Bg), c.Depth, fallbacks).Bg,
                c.Want)
          << Name(c.Depth) << " " << Hex(fg) << " on " << Hex(c.Bg);
    }
  }
}

}  // namespace
}  // namespace kivo::app
