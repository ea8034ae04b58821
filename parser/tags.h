// Removal of bracketed runs ("[like this]") from the input box text before it
// is played: the user's own notes, and any style tag, are never sent.
#pragma once

#include <string>
#include <string_view>

namespace kivo::parser {

// Deletes every run from a '[' to the nearest following ']', both included,
// scanning left to right (the pattern \[.*?\] in RE2 syntax). A run never
// crosses a line feed: a '[' with no ']' before the end of its line stays, and
// so does the rest of that line. Any other byte may stand inside a run. One
// pass; pure; any thread.
std::string RemoveBracketedRuns(std::string_view text);

}  // namespace kivo::parser
