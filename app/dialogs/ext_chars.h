// The European and Esperanto letters the skip selector offers, and the
// round trip between the skip-list text and the selector's check boxes.
// Pure; any thread.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::app {

struct ExtChar {
  char32_t Rune;          // upper-case code point
  std::string_view Name;  // the check box label
};

// In check-box order, which is also the order of a saved skip list.
extern const std::array<ExtChar, 16> kExtChars;

// One flag per entry of kExtChars: ticked when the letter occurs anywhere in
// `skips` (exact code point; other characters tick nothing).
std::vector<bool> TicksFromSkips(std::string_view skips);

// The letters of the ticked entries, in table order, with no separator.
// Missing flags count as unticked.
std::string SkipsFromTicks(const std::vector<bool>& ticks);

}  // namespace kivo::app
