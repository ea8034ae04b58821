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

// The sendable form of `text` under `tables`: upper-cased, non-Morse
// characters removed, split at white space, each word reduced to its
// sendable tokens, empty words dropped, joined with single spaces.
std::string ProcessMorseString(std::string_view text, const CodeTables& tables);
// The same with the live tables.
std::string ProcessMorseString(std::string_view text);

}  // namespace kivo::morse
