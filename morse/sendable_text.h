// The sendable form of a text: the non-Morse character filter and
// ProcessMorseString, which reduces a text to the words and tokens the code
// tables can send. Built on the tokenizer (tokenizer.h) and the code tables
// (code_table.h).
#pragma once

#include <string>
#include <string_view>

#include "morse/code_table.h"

namespace kivo::morse {

// NonMorsePattern: the one character class the sendable-text filter removes.
// It matches every code point except A-Z, 0-9, the marks . , ? / : ; = + - "
// @ < > ! $ ( ) ', the white space tab, line feed, form feed, carriage return
// and space, and the 16 capitals Ä Ö Ü É Á Å Ç Ñ Ĉ Ĝ Ĥ Ĵ Ŝ Ŭ À È.
// kNonMorsePattern is the class in regular-expression form;
// MatchesNonMorsePattern is the same test on one code point (an invalid byte
// decodes as U+FFFD and is matched). Pure.
inline constexpr const char* kNonMorsePattern =
    "[^A-Z0-9.,?/:;=+\\-\"@<>!$()'\\t\\n\\f\\r "
    "ÄÖÜÉÁÅÇÑĈĜĤĴŜŬÀÈ]";
bool MatchesNonMorsePattern(char32_t cp);

// The sendable form of `text` under `tables`: upper-cased, non-Morse
// characters removed, split at white space, each word reduced to its
// sendable tokens, empty words dropped, joined with single spaces.
std::string ProcessMorseString(std::string_view text, const CodeTables& tables);
// The same with the live tables.
std::string ProcessMorseString(std::string_view text);

}  // namespace kivo::morse
