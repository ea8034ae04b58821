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

// The key of one unit: its code with a leading mark no text begins with, so
// that an unsendable "." or "-" typed never equals a code.
std::string KeyOf(const std::string& unit, const SoundKeys& sounds) {
  auto it = sounds.CodeOf.find(unit);
  return it == sounds.CodeOf.end() ? unit : '\x01' + it->second;
}

}  // namespace

SoundKeys BuildSoundKeys(const morse::CodeTables& tables) {
  // Every spelling of the fullest table, then the live one's (the same codes:
  // switches and skip lists only leave entries out).
  static const morse::CodeTables* const every =
      new morse::CodeTables(morse::BuildCodeTables(true, true, true, false, "", ""));
  SoundKeys sounds;
  for (const morse::CodeTables* t : {every, &tables}) {
    for (const auto& [cp, code] : t->MorseTable) sounds.CodeOf[utf8::Encode(cp)] = code;
    for (const auto& [name, code] : t->ProsignTable) sounds.CodeOf["<" + name + ">"] = code;
  }
  return sounds;
}

std::vector<std::vector<CopyUnit>> CopyWords(std::string_view text, const SoundKeys& sounds) {
  std::vector<std::vector<CopyUnit>> words;
  for (const std::string& field : utf8::Fields(utf8::ToUpper(text))) {
    std::vector<CopyUnit> units;
    size_t pos = 0;
    while (pos < field.size()) {
      size_t len = ProsignLength(field, pos);
      if (len == 0) utf8::DecodeAt(field, pos, &len);
      std::string unit = field.substr(pos, len);
      units.push_back({unit, KeyOf(unit, sounds)});
      pos += len;
    }
    words.push_back(std::move(units));
  }
  return words;
}

}  // namespace kivo::training
