// Display widths of characters and texts in terminal columns.
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string_view>

namespace kivo::ui {

// Columns one code point takes: 2 for wide (East Asian, most emoji), 0 for
// combining marks and other zero-width characters, 1 otherwise. Control
// characters count 0 (they are not drawn).
int CharWidth(char32_t cp);

// Sum of CharWidth over the code points of a UTF-8 text.
int TextWidth(std::string_view text);

// Byte length of the code point that starts at text[pos] (1 for an invalid
// byte), and the code point itself (U+FFFD for an invalid byte).
char32_t DecodeChar(std::string_view text, size_t pos, size_t* length);

// A combining mark: a zero-width character drawn on the character before
// it (an accent written as its own code point, as in "e" + U+0301).
bool IsCombiningMark(char32_t cp);

// Editing moves by characters as the user sees them: a code point together
// with the combining marks that follow it.
// Byte position of the start of the character before `pos` (0 at 0).
size_t PrevCharStart(std::string_view text, size_t pos);
// Byte position just after the character that starts at `pos` (its
// combining marks included); text.size() at the end.
size_t NextCharStart(std::string_view text, size_t pos);

}  // namespace kivo::ui
