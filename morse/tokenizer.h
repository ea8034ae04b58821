// Tokens: one character (one code point, possibly several bytes) or one
// bracketed prosign "<NAME>" treated as one unit. Pure lexing: which tokens
// can be sent is for the code tables (code_table.h) to say.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivo::morse {

// Cuts text into tokens: runs of '<' (and of '>') are first collapsed to
// one; a '<' with a later '>' opens a token up to and including that '>';
// every other code point is a token. Pure.
std::vector<std::string> Tokenize(std::string_view text);

// True for a token that begins with '<' and ends with '>' (length >= 2).
bool IsProsignToken(std::string_view token);

}  // namespace kivo::morse
