// Reading the numbers a user types into a form field: the practice forms and
// the speed drills' forms read their fields the same way. Pure; any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace kivo::practice {

// `s` without its leading and trailing spaces (other blanks are kept).
std::string_view TrimmedField(std::string_view s);

// True and *out set when the whole field (spaces around it aside) is a
// decimal whole number in [lo, hi]; otherwise false and *out untouched.
bool WholeIn(std::string_view field, int64_t lo, int64_t hi, int64_t* out);
bool WholeIn(std::string_view field, int lo, int hi, int* out);

// True and *out set when the whole field (spaces around it aside) is a
// finite decimal number ("." as decimal mark, no exponent) in [lo, hi];
// otherwise false and *out untouched.
bool RealIn(std::string_view field, double lo, double hi, double* out);

}  // namespace kivo::practice
