// Reduces prepared text to the characters the code tables can send.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kivo::parser {

// The character table FilterValidMorse checks against: code point -> code,
// as morse::CodeTables::MorseTable holds it.
using CharTable = std::unordered_map<char32_t, std::string>;

// Keeps each code point that is a space (U+0020), '<', '>' or a key of
// `morse_table`, and drops all others (tabs, form feeds, lower-case letters,
// invalid bytes...). '<' and '>' are kept wherever they stand, so prosign
// tokens survive for the tokenizer. With no table (nullptr) the text is
// returned unchanged. Callers pass the MorseTable of the snapshot they hold.
// Pure; any thread; linear time.
std::string FilterValidMorse(std::string_view text, const CharTable* morse_table);

// CompressSpace(FilterValidMorse(text, morse_table), repeat_limit) in one pass.
std::string FilterAndCompress(std::string_view text, const CharTable* morse_table,
                              int64_t repeat_limit);

}  // namespace kivo::parser
