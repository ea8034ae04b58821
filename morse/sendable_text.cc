#include "morse/sendable_text.h"

#include "base/utf8.h"
#include "morse/tokenizer.h"

namespace kivo::morse {
namespace {

// The white space that survives the non-Morse filter; words are split at it.
bool IsKeptSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\f' || cp == U'\r';
}

}  // namespace

// Written as a switch rather than run through a regular-expression engine:
// the filter sees every character of every text the program prepares.
bool MatchesNonMorsePattern(char32_t cp) {
  if (cp < 0x80) {
    if ((cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9')) return false;
    switch (cp) {
      case U'.':
      case U',':
      case U'?':
      case U'/':
      case U':':
      case U';':
      case U'=':
      case U'+':
      case U'-':
      case U'"':
      case U'@':
      case U'<':
      case U'>':
      case U'!':
      case U'$':
      case U'(':
      case U')':
      case U'\'':
      case U'\t':
      case U'\n':
      case U'\f':
      case U'\r':
      case U' ':
        return false;
      default:
        return true;
    }
  }
  switch (cp) {
    case U'\u00C4':
    case U'\u00D6':
    case U'\u00DC':
    case U'\u00C9':
    case U'\u00C1':
    case U'\u00C5':
    case U'\u00C7':
    case U'\u00D1':
    case U'\u0108':
    case U'\u011C':
    case U'\u0124':
    case U'\u0134':
    case U'\u015C':
    case U'\u016C':
    case U'\u00C0':
    case U'\u00C8':
      return false;
    default:
      return true;
  }
}

std::string ProcessMorseString(std::string_view text, const CodeTables& tables) {
  const std::string upper = utf8::ToUpper(text);
  std::string_view s = upper;

  std::string out;
  out.reserve(s.size());
  std::string word;  // the current word after the character filter
  auto finish_word = [&] {
    if (word.empty()) return;
    const size_t before = out.size();
    if (!out.empty()) out.push_back(' ');
    const size_t start = out.size();
    for (const std::string& token : Tokenize(word)) {
      if (tables.TokenCode(token) != nullptr) out += token;
    }
    if (out.size() == start) out.resize(before);  // nothing sendable: drop word and its space
    word.clear();
  };

  size_t len = 0;
  for (size_t i = 0; i < s.size(); i += len) {
    const char32_t cp = utf8::DecodeAt(s, i, &len);
    if (MatchesNonMorsePattern(cp)) continue;
    if (IsKeptSpace(cp)) {
      finish_word();
    } else {
      word.append(s.substr(i, len));
    }
  }
  finish_word();
  return out;
}

std::string ProcessMorseString(std::string_view text) {
  return ProcessMorseString(text, *LiveCodeTables());
}

}  // namespace kivo::morse
