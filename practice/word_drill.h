// Word drills: common English words and the abbreviations and Q codes of
// the air, drawn at random. Words the current character set or repeat limit
// would change are left out of the draw.
#pragma once

#include <cstdint>
#include <string>

#include "base/status.h"
#include "practice/sendable.h"

namespace kivo::practice {

// `count` words of CommonWords(), a word of rank r (0 for the most common)
// drawn with a weight proportional to 1 / (r + 20), so the everyday words
// come up most, never the same word twice in a row (while the list allows).
Status GenerateCommonWords(int count, uint64_t seed, const SendableCheck& check, std::string* out);

// `count` abbreviations and Q codes, drawn evenly, never the same twice in
// a row.
Status GenerateAbbreviations(int count, uint64_t seed, const SendableCheck& check,
                             std::string* out);

}  // namespace kivo::practice
