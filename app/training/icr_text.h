// The texts of the instant-recognition drill's pages: the live line under
// the character and the result page. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "drills/response_stats.h"

namespace kivo::app {

// "Last: 412 ms   Median: 530 ms   Answered: 12" ("Last: -" before the
// first answer); `left` follows when not empty ("   1:23 left"). Within
// `width` columns where it can: on a narrow screen "Answered" goes first,
// then the blanks between the parts shrink, so the time or characters left
// are never the part cut off.
std::string IcrLiveLine(const std::vector<drills::IcrResponse>& responses, const std::string& left,
                        int width = 1 << 20);

// The result page: the overall line, then one line per character, slowest
// first: the character, its count, accuracy and median, and a bar as long
// as its median against the slowest one's, within `width` columns.
std::string IcrResultText(const std::vector<drills::IcrResponse>& responses, int width);

}  // namespace kivo::app
