// Path expansion for the file names the program builds (log file, word list,
// help export, WAV folders and files).
#pragma once

#include <string>
#include <string_view>

namespace kivo::morse {

// Expands a leading home marker, then environment variables, then cleans the
// path lexically:
//   1. home = HomeDir(), or "." when it cannot be determined;
//   2. at most one leading marker is replaced by home, tested in this order:
//      "~" (home + the rest), then case-insensitively "$HOME", "%HOME%",
//      "%USERPROFILE%" (home + what follows the marker);
//   3. every $NAME or ${NAME} (NAME of letters, digits and '_' for the bare
//      form) becomes the variable's value, empty when unset; any other '$'
//      stays as it is;
//   4. CleanPath.
// Reads only the environment; any thread.
std::string ResolvePath(std::string_view path);

// Lexical clean-up with '/' separators: repeated separators collapse, "."
// elements go, ".." removes the element before it (and is dropped right
// after the root), a trailing separator goes, and an empty result is ".".
// Pure.
std::string CleanPath(std::string_view path);

// a joined with b by one separator, then cleaned. Pure.
std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace kivo::morse
