// How a code sounds, element by element. Shared by live playback and WAV
// rendering so both sound every code alike.
//
// Each '-' is a dah and every other element character a dit, with an element
// gap between two elements. A space inside a code (only the prosign BK,
// "-... -.-") separates two letter groups: it stands for the gap between two
// characters, so BK sounds as B and K.
#pragma once

#include <string_view>

namespace kivo::morse {

enum class ElementGapKind { kElement, kCharacter };

// Calls tone(isDah) for every element of `code` in order, and gap(kind)
// between two consecutive elements.
template <class ToneFn, class GapFn>
void ForEachElement(std::string_view code, ToneFn&& tone, GapFn&& gap) {
  bool first = true;
  bool group_break = false;
  for (char element : code) {
    if (element == ' ') {
      group_break = !first;
      continue;
    }
    if (!first) gap(group_break ? ElementGapKind::kCharacter : ElementGapKind::kElement);
    first = false;
    group_break = false;
    tone(element == '-');
  }
}

}  // namespace kivo::morse
