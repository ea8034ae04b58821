#include "app/dialogs/ext_chars.h"

#include <algorithm>

#include "base/utf8.h"

namespace kivo::app {

const std::array<ExtChar, 16> kExtChars = {{
    {U'\u00C4', "Ä (Euro: A-umlaut)"},
    {U'\u00D6', "Ö (Euro: O-umlaut)"},
    {U'\u00DC', "Ü (Euro: U-umlaut)"},
    {U'\u00C9', "É (Euro: E-acute)"},
    {U'\u00C1', "Á (Euro: A-acute)"},
    {U'\u00C5', "Å (Euro: A-ring)"},
    {U'\u00C7', "Ç (Euro: C-cedilla)"},
    {U'\u00D1', "Ñ (Euro: N-tilde)"},
    {U'\u00C0', "À (Euro: A-grave)"},
    {U'\u00C8', "È (Euro: E-grave)"},
    {U'\u0108', "Ĉ (Esp: C-circumflex)"},
    {U'\u011C', "Ĝ (Esp: G-circumflex)"},
    {U'\u0124', "Ĥ (Esp: H-circumflex)"},
    {U'\u0134', "Ĵ (Esp: J-circumflex)"},
    {U'\u015C', "Ŝ (Esp: S-circumflex)"},
    {U'\u016C', "Ŭ (Esp: U-breve)"},
}};

std::vector<bool> TicksFromSkips(std::string_view skips) {
  std::vector<char32_t> present = utf8::Decode(skips);
  std::vector<bool> ticks(kExtChars.size(), false);
  for (size_t i = 0; i < kExtChars.size(); ++i) {
    ticks[i] = std::find(present.begin(), present.end(), kExtChars[i].Rune) != present.end();
  }
  return ticks;
}

std::string SkipsFromTicks(const std::vector<bool>& ticks) {
  std::string out;
  for (size_t i = 0; i < kExtChars.size() && i < ticks.size(); ++i) {
    if (ticks[i]) utf8::Append(kExtChars[i].Rune, &out);
  }
  return out;
}

}  // namespace kivo::app
