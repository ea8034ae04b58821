// The echo: the characters already sounded in a session, shown in the input
// box instead of the typed text (or as asterisks for head-copy practice).
// Pure rules here; the handlers that apply them live in engine_hooks.h and
// main_screen.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kivo::app {

// What a report of the echo task adds: nothing for an empty text or the
// word-gap index -1; otherwise the text with every bracketed run ("[...]",
// not across a line feed: parser::RemoveBracketedRuns) deleted and white
// space trimmed at both ends, nothing when that leaves nothing. A prosign
// token "<AR>" passes unchanged. Any thread.
std::optional<std::string> EchoToken(std::string_view text, int index);

// Appends `token` to `echo` by the overflow rule of an input box whose
// inside is `width` x `height` cells: when both are positive and
// width * (height - 1) is less than the bytes of token plus echo, the echo
// first starts again empty. The first token of a word (index 0) after a
// non-empty echo is preceded by one space. Pure.
void AppendEcho(std::string* echo, const std::string& token, int index, int width, int height);

// Takes back the last AppendEcho of `token` at `index` (a character that did
// not sound whole): removes the token from the end of `echo`, and the space
// before it when it began a word. Nothing when `echo` does not end with it
// (the echo started again since). Pure.
void RemoveLastEcho(std::string* echo, const std::string& token, int index);

// One '*' per byte of `text`. Pure.
std::string Asterisks(std::string_view text);

}  // namespace kivo::app
