// The common-words list compiled into the library from
// practice/data/common_words.txt (see the README there for its origin).
#pragma once

#include <string>
#include <vector>

namespace kivo::practice {

// The data file's text as it was at build time.
const char* CommonWordsFileText();

// The words of the list in upper case, most frequent first: one per
// non-empty line, lines starting with '#' skipped, white space trimmed.
// Parsed once; any thread.
const std::vector<std::string>& CommonWords();

}  // namespace kivo::practice
