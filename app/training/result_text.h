// The text of the copy result page, with style tags: the two score lines,
// the sent text coloured per character (what was copied shown under a wrong
// one), a legend, and the characters missed or confused most. Pure; any
// thread.
#pragma once

#include <string>

#include "training/copy_score.h"

namespace kivo::app {

// Each mark has its own colour, and the three kinds of error an attribute as
// well, so they stand out without colour (or to an eye that does not tell
// red from green): wrong and extra underlined, missed in reverse video.
inline constexpr char kCorrectColor[] = "[#00FF00::-]";
inline constexpr char kWrongColor[] = "[red::u]";
inline constexpr char kMissedColor[] = "[yellow::r]";
inline constexpr char kExtraColor[] = "[#FF00FF::u]";
// Back to plain text between marks.
inline constexpr char kPlainMark[] = "[::-]";

// "Characters: P% (E errors in N)", "error" when E is 1.
std::string CharactersLine(const training::CopyScore& score);
// "Words: Q% (C of W)".
std::string WordsLine(const training::CopyScore& score);

// The whole page text, the marked text wrapped by words at `width` columns.
std::string ResultText(const training::CopyScore& score, int width);

}  // namespace kivo::app
