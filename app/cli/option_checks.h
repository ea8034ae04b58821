// The checks of the command line's number options. Every bad value of an
// option gives that option's one message, the words the training page's
// forms use ("Count must be a whole number from 1 to 500"), never the
// parser's own text about types and ranges, so the user reads what the
// option takes. A failed check is a usage error (status 2, one line
// "kivo: --option: <message>").
//
// Main thread (the parser's).
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::app::cli {

// Reads all of `text` (spaces around it ignored, as the forms ignore them)
// as a decimal whole number with an optional sign that fits in 64 bits. A
// fraction ("1.5"), an exponent ("1e2"), trailing letters ("12abc"), an
// empty text and a number beyond 64 bits are refused (nullopt).
std::optional<int64_t> ReadWholeNumber(std::string_view text);

// The same for a number from 0 to 2^64 - 1, without a sign.
std::optional<uint64_t> ReadUnsignedWholeNumber(std::string_view text);

// A whole number from `low` to `high`; any other text gives `message`. A
// good value is rewritten in its plain form ("+5" and " 5" become "5"), so
// add it with Option::transform.
CLI::Validator WholeNumberIn(int64_t low, int64_t high, std::string message);

// A whole number from 0 to 2^64 - 1; any other text gives `message`. Added
// with Option::transform, as above.
CLI::Validator UnsignedWholeNumber(std::string message);

// A number (read as the Timing dialog reads a speed) from `low` to `high`;
// any other text gives `message`.
CLI::Validator NumberIn(double low, double high, std::string message);

// One of `names`; any other text gives `message`.
CLI::Validator OneOf(std::vector<std::string> names, std::string message);

}  // namespace kivo::app::cli
