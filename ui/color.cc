#include "ui/color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace kivo::ui {
namespace {

struct NamedColor {
  std::string_view Name;
  uint32_t Rgb;
};

// The web/X11 colour names, sorted by name for binary search.
constexpr std::array<NamedColor, 148> kNamedColors = {{
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Rgb {
  int R, G, B;
};

// The usual look of the 16 basic terminal colours (xterm's defaults).
constexpr std::array<Rgb, 16> kBasic = {{{0, 0, 0},
                                         {205, 0, 0},
                                         {0, 205, 0},
                                         {205, 205, 0},
                                         {0, 0, 238},
                                         {205, 0, 205},
                                         {0, 205, 205},
                                         {229, 229, 229},
                                         {127, 127, 127},
                                         {255, 0, 0},
                                         {0, 255, 0},
                                         {255, 255, 0},
                                         {92, 92, 255},
                                         {255, 0, 255},
                                         {0, 255, 255},
                                         {255, 255, 255}}};

int Distance(const Rgb& a, const Rgb& b) {
  int dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
  // Weighted towards green, as the eye is.
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

int NearestBasic(const Rgb& c, int count) {
  int best = 0, best_d = INT_MAX;
  for (int i = 0; i < count; ++i) {
    int d = Distance(c, kBasic[static_cast<size_t>(i)]);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// The nearest entry of the xterm 256-colour palette's 6x6x6 cube and grey
// ramp (16..255; the first 16 vary between terminals and are not used).
int Nearest256(const Rgb& c) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    }
    return best;
  };
  int ri = level(c.R), gi = level(c.G), bi = level(c.B);
  Rgb cube{kLevels[ri], kLevels[gi], kLevels[bi]};
  int cube_index = 16 + 36 * ri + 6 * gi + bi;
  int grey_avg = (c.R + c.G + c.B) / 3;
  int gi2 = grey_avg < 8 ? 0 : std::min(23, (grey_avg - 8 + 5) / 10);
  int gv = 8 + 10 * gi2;
  Rgb grey{gv, gv, gv};
  return Distance(c, grey) < Distance(c, cube) ? 232 + gi2 : cube_index;
}

// Relative luminance of an sRGB colour (WCAG 2).
double Luminance(uint32_t rgb) {
  auto channel = [](uint32_t v) {
    const double c = static_cast<double>(v) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

Rgb Split(uint32_t rgb) {
  return Rgb{static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
             static_cast<int>(rgb & 0xFF)};
}

uint32_t Join(const Rgb& c) {
  return (static_cast<uint32_t>(c.R) << 16) | (static_cast<uint32_t>(c.G) << 8) |
         static_cast<uint32_t>(c.B);
}

// `from` moved towards `to` by steps of 1/32 until it reads on `bg`.
uint32_t BlendUntilReadable(uint32_t from, uint32_t to, uint32_t bg) {
  const Rgb a = Split(from), b = Split(to);
  for (int step = 1; step <= 32; ++step) {
    auto mix = [step](int x, int y) { return x + (y - x) * step / 32; };
    const uint32_t c = Join(Rgb{mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)});
    if (ContrastRatio(c, bg) >= kMinTextContrast) return c;
  }
  return to;
}

}  // namespace

uint32_t XtermPaletteRgb(int number) {
  if (number < 0 || number > 255) return 0;
  if (number < 16) return Join(kBasic[static_cast<size_t>(number)]);
  if (number < 232) {
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    const int i = number - 16;
    return Join(Rgb{kLevels[i / 36], kLevels[(i / 6) % 6], kLevels[i % 6]});
  }
  const int v = 8 + 10 * (number - 232);
  return Join(Rgb{v, v, v});
}

uint32_t ShownRgb(int number, ColorDepth depth) {
  if (depth == ColorDepth::kDirect) return static_cast<uint32_t>(number) & 0xFFFFFF;
  return XtermPaletteRgb(number);
}

double ContrastRatio(uint32_t a, uint32_t b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

TerminalColors ReadableColors(Color fg, Color bg, ColorDepth depth,
                              std::span<const ColorFallback> fallbacks) {
  TerminalColors out{TerminalColor(fg, depth, fallbacks), TerminalColor(bg, depth, fallbacks)};
  if (out.Fg < 0 || out.Bg < 0) return out;
  const uint32_t shown_bg = ShownRgb(out.Bg, depth);
  if (ContrastRatio(ShownRgb(out.Fg, depth), shown_bg) >= kMinTextContrast) return out;
  if (depth == ColorDepth::kDirect) {
    const uint32_t towards =
        ContrastRatio(0xFFFFFF, shown_bg) >= ContrastRatio(0x000000, shown_bg) ? 0xFFFFFF : 0;
    out.Fg = TerminalColor(Color::Hex(BlendUntilReadable(fg.rgb(), towards, shown_bg)), depth);
    return out;
  }
  // The 256-colour depth keeps to the cube and the grey ramp, whose look
  // is the same on every terminal.
  const int first = depth == ColorDepth::k256 ? 16 : 0;
  const int end = depth == ColorDepth::k256 ? 256 : depth == ColorDepth::k16 ? 16 : 8;
  const Rgb want{fg.r(), fg.g(), fg.b()};
  int best = -1, best_d = INT_MAX;
  for (int n = first; n < end; ++n) {
    const uint32_t shown = XtermPaletteRgb(n);
    if (ContrastRatio(shown, shown_bg) < kMinTextContrast) continue;
    const int d = Distance(want, Split(shown));
    if (d < best_d) {
      best_d = d;
      best = n;
    }
  }
  if (best >= 0) out.Fg = best;
  return out;
}

std::optional<Color> ParseColor(std::string_view text) {
  if (text.size() == 7 && text[0] == '#') {
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
      int d = HexDigit(text[i]);
      if (d < 0) return std::nullopt;
      rgb = (rgb << 4) | static_cast<uint32_t>(d);
    }
    return Color::Hex(rgb);
  }
  if (text.empty() || text.size() > 24) return std::nullopt;
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "default") return Color::Default();
  auto it = std::lower_bound(kNamedColors.begin(), kNamedColors.end(), lower,
                             [](const NamedColor& a, const std::string& b) { return a.Name < b; });
  if (it == kNamedColors.end() || it->Name != lower) return std::nullopt;
  return Color::Hex(it->Rgb);
}

ColorDepth ChooseColorDepth(int colors, bool rgb_flag, std::string_view colorterm) {
  if (colors >= (1 << 24) || (rgb_flag && colors >= 256)) {
    return colors >= (1 << 24) ? ColorDepth::kDirect : ColorDepth::k256;
  }
  if (colors >= 8 && (colorterm == "truecolor" || colorterm == "24bit")) return ColorDepth::kDirect;
  if (colors >= 256) return ColorDepth::k256;
  if (colors >= 16) return ColorDepth::k16;
  if (colors >= 8) return ColorDepth::k8;
  return ColorDepth::kNone;
}

int TerminalColor(Color c, ColorDepth depth, std::span<const ColorFallback> fallbacks) {
  if (c.is_default() || depth == ColorDepth::kNone) return -1;
  if (depth == ColorDepth::kDirect) {
    // Curses reads the numbers 0 to 7 as the basic colours, not as RGB; the
    // barely blue #000001..#000007 are drawn as #000008.
    const uint32_t rgb = c.rgb();
    return static_cast<int>(rgb >= 1 && rgb <= 7 ? 8 : rgb);
  }
  for (const ColorFallback& f : fallbacks) {
    if (f.Rgb != c.rgb()) continue;
    if (depth == ColorDepth::k256) return f.C256;
    return depth == ColorDepth::k16 ? f.C16 : f.C8;
  }
  const Rgb rgb{c.r(), c.g(), c.b()};
  if (depth == ColorDepth::k256) return Nearest256(rgb);
  return NearestBasic(rgb, depth == ColorDepth::k16 ? 16 : 8);
}

}  // namespace kivo::ui
