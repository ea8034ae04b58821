// The words of a command line before its options are parsed: a mistyped
// command or text kind is named as such, with the nearest valid word,
// instead of opening the full-screen program on a file that does not exist
// or failing with the parser's "A subcommand is required".
//
// Pure apart from `file_exists`; main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::app::cli {

// The edit distance of `a` and `b` counting an insertion, a deletion, a
// substitution or a swap of two neighbours as one step.
size_t EditDistance(std::string_view a, std::string_view b);

// The name of `names` nearest to `word` (the first of equals); "" when
// `names` is empty.
std::string NearestName(std::string_view word, const std::vector<std::string>& names);

// True when `word` reads as a command rather than a file name: one word,
// not an option, with no '.' and no '/'.
bool LooksLikeCommand(std::string_view word);

// A command in the position of FILE: `first` looks like a command, is none
// of `commands` and names no existing file. The usage error line:
//   kivo: unknown command "histroy" (did you mean "history"?)
// or nothing when `first` may be parsed as it is.
std::optional<std::string> MistypedCommand(
    const std::string& first, const std::vector<std::string>& commands,
    const std::function<bool(const std::string&)>& file_exists);

// A word where `command` expects one of `kinds` that is none of them:
//   kivo: text: unknown kind "bogus" (did you mean "words"?); the kinds are koch, weak, ...
// or nothing when `word` is one of them or an option.
std::optional<std::string> UnknownKind(const std::string& command, const std::string& word,
                                       const std::vector<std::string>& kinds);

// The line for `command` given without any of its `kinds`:
//   kivo: text: a kind is required: koch, weak, ...
std::string MissingKind(const std::string& command, const std::vector<std::string>& kinds);

}  // namespace kivo::app::cli
