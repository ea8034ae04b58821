#include "training/copy_units.h"

#include "base/utf8.h"

namespace kivo::training {
namespace {

bool IsNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Length of a prosign "<NAME>" starting at word[pos], or 0.
size_t ProsignLength(std::string_view word, size_t pos) {
  if (word[pos] != '<') return 0;
  size_t end = pos + 1;
  while (end < word.size() && IsNameChar(word[end])) ++end;
  if (end == pos + 1 || end >= word.size() || word[end] != '>') return 0;
  return end - pos + 1;
}

}  // namespace

ProsignAliases BuildProsignAliases(const morse::CodeTables& tables) {
  ProsignAliases aliases;
  for (const auto& [name, code] : tables.ProsignTable) {
    char32_t best = 0;
    for (const auto& [cp, char_code] : tables.MorseTable) {
      if (char_code == code && (best == 0 || cp < best)) best = cp;
    }
    if (best != 0) aliases[name] = utf8::Encode(best);
  }
  return aliases;
}

std::vector<std::vector<CopyUnit>> CopyWords(std::string_view text, const ProsignAliases& aliases) {
  std::vector<std::vector<CopyUnit>> words;
  for (const std::string& field : utf8::Fields(utf8::ToUpper(text))) {
    std::vector<CopyUnit> units;
    size_t pos = 0;
    while (pos < field.size()) {
      size_t len = ProsignLength(field, pos);
      if (len > 0) {
        std::string unit = field.substr(pos, len);
        auto alias = aliases.find(unit.substr(1, len - 2));
        units.push_back({unit, alias == aliases.end() ? unit : alias->second});
      } else {
        utf8::DecodeAt(field, pos, &len);
        std::string unit = field.substr(pos, len);
        units.push_back({unit, unit});
      }
      pos += len;
    }
    words.push_back(std::move(units));
  }
  return words;
}

}  // namespace kivo::training
