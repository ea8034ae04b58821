// The units a copy is scored in: a text is upper-cased, cut at runs of white
// space into words, and each word into characters, where a bracketed prosign
// "<AR>" is one character. A copy is compared by sound: every spelling the
// code table sends with the same elements is the same character (<AR> and +,
// <BT> and =, <SK> and <VA>, Á and À). Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "morse/code_table.h"

namespace kivo::training {

// What each sendable spelling sounds like: a character (as UTF-8) or a
// prosign written "<NAME>" (upper case) -> its code.
struct SoundKeys {
  std::unordered_map<std::string, std::string> CodeOf;
};

// The sounds of every character and prosign `tables` can send, and of every
// spelling the switches or skip lists leave out of it: a copy is what the
// learner heard, so "<BT>" copied for a sent "=" is right with prosigns off,
// and "(" for a sent "<KN>" without the extended punctuation.
SoundKeys BuildSoundKeys(const morse::CodeTables& tables);

struct CopyUnit {
  std::string Text;  // as written, upper-cased: "H", "<AR>", "+"
  std::string Key;   // what it is compared by: the code when sendable ("<AR>" and "+" share
                     // ".-.-."), else the text itself, kept apart from every code
};

// The words of `text`, each a list of units. No empty words.
std::vector<std::vector<CopyUnit>> CopyWords(std::string_view text, const SoundKeys& sounds);

}  // namespace kivo::training
