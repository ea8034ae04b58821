// The text of the copy result page, with style tags: the two score lines,
// the sent text coloured per character (what was copied shown under a wrong
// one), a legend, and the characters missed or confused most. Pure; any
// thread.
#pragma once

#include <string>

#include "training/copy_score.h"

namespace kivo::app {

inline constexpr char kCorrectColor[] = "[#00FF00]";
inline constexpr char kWrongColor[] = "[red]";
inline constexpr char kMissedColor[] = "[yellow]";
inline constexpr char kExtraColor[] = "[#FF00FF]";

// "Characters: P% (E errors in N)".
std::string CharactersLine(const training::CopyScore& score);
// "Words: Q% (C of W)".
std::string WordsLine(const training::CopyScore& score);

// The whole page text, the marked text wrapped by words at `width` columns.
std::string ResultText(const training::CopyScore& score, int width);

}  // namespace kivo::app
