// Typographic normalisation: the first step of every text preparation.
#pragma once

#include <string>
#include <string_view>

namespace kivo::parser {

// Replaces typographic characters by their plain forms in one left-to-right
// pass (replaced text is not scanned again), then upper-cases the whole text
// code point by code point (simple Unicode case mapping):
//   U+201C U+201D -> '"'    U+2018 U+2019 -> '\''    U+2014 U+2013 -> '-'
//   U+2026 -> "..."         tab, line feed -> ' '     carriage return -> removed
// So a Windows line end becomes one space. Bytes that are not valid UTF-8
// come out as U+FFFD, one per byte. Pure; any thread; linear time.
std::string NormalizeText(std::string_view text);

}  // namespace kivo::parser
