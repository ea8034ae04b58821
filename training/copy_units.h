// The units a copy is scored in: a text is upper-cased, cut at runs of white
// space into words, and each word into characters, where a bracketed prosign
// "<AR>" is one character. A prosign and the single character the code table
// gives the same code (<AR> and +, <BT> and =) count as the same character.
// Pure; any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "morse/code_table.h"

namespace kivo::training {

// Prosign name (upper case, no brackets) -> the character that shares its
// code, as UTF-8. Prosigns without such a character are absent.
using ProsignAliases = std::map<std::string, std::string>;

// The aliases under `tables`: for each prosign, the lowest code point whose
// code is the prosign's code.
ProsignAliases BuildProsignAliases(const morse::CodeTables& tables);

struct CopyUnit {
  std::string Text;  // as written, upper-cased: "H", "<AR>", "+"
  std::string Key;   // what it is compared by: "<AR>" and "+" share "+"
};

// The words of `text`, each a list of units. No empty words.
std::vector<std::vector<CopyUnit>> CopyWords(std::string_view text, const ProsignAliases& aliases);

}  // namespace kivo::training
