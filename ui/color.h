// Colours and cell styles of the widget layer.
//
// A Color is either the terminal's own default colour or an exact RGB value;
// the terminal screen maps RGB to what the terminal can show (direct colour,
// the nearest of 256, or the nearest of 8). Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kivo::ui {

class Color {
 public:
  // The terminal's default colour (what the terminal uses when nothing is set).
  constexpr Color() = default;
  static constexpr Color Default() { return Color(); }
  static constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return Color((int32_t{r} << 16) | (int32_t{g} << 8) | int32_t{b});
  }
  // 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb) { return Color(static_cast<int32_t>(rgb & 0xFFFFFF)); }

  constexpr bool is_default() const { return value_ < 0; }
  // 0xRRGGBB; 0 for the default colour.
  constexpr uint32_t rgb() const { return is_default() ? 0 : static_cast<uint32_t>(value_); }
  constexpr uint8_t r() const { return (rgb() >> 16) & 0xFF; }
  constexpr uint8_t g() const { return (rgb() >> 8) & 0xFF; }
  constexpr uint8_t b() const { return rgb() & 0xFF; }

  friend constexpr bool operator==(Color a, Color b) { return a.value_ == b.value_; }
  friend constexpr bool operator!=(Color a, Color b) { return a.value_ != b.value_; }

 private:
  explicit constexpr Color(int32_t value) : value_(value) {}
  int32_t value_ = -1;
};

// A colour written as a name ("white", "darkred", case-insensitive; the usual
// web/X11 names plus "default") or as "#" and six hexadecimal digits.
// Nothing for anything else.
std::optional<Color> ParseColor(std::string_view text);

// How many colours the terminal shows: none, the 8 or 16 basic colours, the
// xterm palette of 256, or any RGB value (direct colour).
enum class ColorDepth { kNone, k8, k16, k256, kDirect };

// The depth to draw in, from what the terminal description says (`colors`,
// curses' COLORS; `rgb_flag`, its "RGB" capability) and the COLORTERM
// variable (empty when unset): "truecolor" or "24bit" there announces direct
// colour on terminals whose description stops at 256 colours.
ColorDepth ChooseColorDepth(int colors, bool rgb_flag, std::string_view colorterm);

// A colour the look depends on, with the terminal colour numbers chosen by
// eye to stand for it where the nearest by distance would not do (no entry
// of the 256-colour palette comes near a dark greyish blue, so the nearest
// is a charcoal grey; in 8 colours dark green comes out black).
struct ColorFallback {
  uint32_t Rgb;  // 0xRRGGBB
  int C256;      // 16..255
  int C16;       // 0..15
  int C8;        // 0..7
};

// The terminal colour number for `c` at `depth`: -1 for the default colour
// (and for every colour without colours); the RGB value itself in direct
// colour; otherwise the entry of `fallbacks` for exactly this colour, or
// the nearest palette colour by a weighted RGB distance (the 6x6x6 cube and
// grey ramp for 256, the basic colours in xterm's look for 16 and 8).
int TerminalColor(Color c, ColorDepth depth, std::span<const ColorFallback> fallbacks = {});

// The colour xterm shows for terminal colour `number` (0..255) with its
// default palette: the 16 basic colours, the 6x6x6 cube and the grey ramp.
uint32_t XtermPaletteRgb(int number);

// The RGB value a terminal colour number (as TerminalColor gives it) stands
// for at `depth`: the number itself in direct colour, otherwise its entry of
// xterm's default palette.
uint32_t ShownRgb(int number, ColorDepth depth);

// The contrast ratio of two sRGB colours (0xRRGGBB) by the WCAG 2 formula:
// (lighter luminance + 0.05) / (darker luminance + 0.05), from 1 to 21.
double ContrastRatio(uint32_t a, uint32_t b);

// The least contrast text keeps against its background on every screen.
inline constexpr double kMinTextContrast = 4.5;

struct TerminalColors {
  int Fg = -1;
  int Bg = -1;
};

// The terminal colour numbers to draw text in `fg` on `bg` at `depth`: the
// background as TerminalColor gives it; the text likewise, unless the two
// would read below kMinTextContrast on xterm's default palette. Then the
// text moves as little as it must: in direct colour towards white or black
// (whichever stands further from the background) just far enough, in the
// palette depths to the entry nearest to `fg` that reaches the contrast.
// The background never moves, so a screen keeps its look. A default colour
// (the terminal's own, unknown here) leaves the pair as it is.
TerminalColors ReadableColors(Color fg, Color bg, ColorDepth depth,
                              std::span<const ColorFallback> fallbacks = {});

// Text attributes, combined as bits.
enum Attr : uint8_t {
  kAttrNone = 0,
  kAttrBold = 1,
  kAttrUnderline = 2,
  kAttrReverse = 4,
  kAttrBlink = 8,
  kAttrDim = 16,
  kAttrItalic = 32,
  // Focus or selection. Colour screens show it by the colours the widget
  // chose; a screen without colours (a monochrome terminal, or NO_COLOR)
  // draws it in reverse video.
  kAttrMark = 64,
};

struct Style {
  Color Fg;
  Color Bg;
  uint8_t Attrs = kAttrNone;

  Style WithFg(Color c) const { return Style{c, Bg, Attrs}; }
  Style WithBg(Color c) const { return Style{Fg, c, Attrs}; }
  Style WithAttrs(uint8_t a) const { return Style{Fg, Bg, a}; }
  friend bool operator==(const Style& a, const Style& b) {
    return a.Fg == b.Fg && a.Bg == b.Bg && a.Attrs == b.Attrs;
  }
  friend bool operator!=(const Style& a, const Style& b) { return !(a == b); }
};

}  // namespace kivo::ui
