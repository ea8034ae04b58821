// White-space compression and the cap on runs of one repeated character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kivo::parser {

// Splits `text` at runs of Unicode white space and joins the pieces with
// single spaces (leading and trailing white space vanish); then, when
// `repeat_limit` > 0, applies RepeatLimit with it. One pass; pure; any thread.
std::string CompressSpace(std::string_view text, int64_t repeat_limit);

// The same with the live CurrentSettings().RepeatLimit.
std::string CompressSpace(std::string_view text);

// Shortens every run of one repeated code point to at most `limit` code
// points; returns the text unchanged when limit < 1. Pure; any thread.
std::string RepeatLimit(std::string_view text, int64_t limit);

}  // namespace kivo::parser
