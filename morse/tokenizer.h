// Tokens: one character (one code point, possibly several bytes) or one
// bracketed prosign "<NAME>" treated as one unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "morse/code_table.h"

namespace kivo::morse {

// Cuts text into tokens: runs of '<' (and of '>') are first collapsed to
// one; a '<' with a later '>' opens a token up to and including that '>';
// every other code point is a token. Pure.
std::vector<std::string> Tokenize(std::string_view text);

// True for a token that begins with '<' and ends with '>' (length >= 2).
bool IsProsignToken(std::string_view token);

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
