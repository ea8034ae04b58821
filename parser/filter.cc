#include "parser/filter.h"

#include <bitset>

#include "config/utf8.h"

namespace kivo::parser {
namespace {

// Every character of the fixed source tables lies below this bound (the
// Esperanto letters end at U+016C), so a bitset answers nearly every lookup
// and the hash map is asked only for the rare character above it.
constexpr char32_t kFastRange = 0x180;

}  // namespace

std::string FilterValidMorse(std::string_view text, const CharTable* morseTable) {
  if (morseTable == nullptr) return std::string(text);

  std::bitset<kFastRange> keep;
  for (const auto& entry : *morseTable) {
    if (entry.first < kFastRange) keep.set(entry.first);
  }
  keep.set(' ');
  keep.set('<');
  keep.set('>');

  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (keep.test(c)) out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = 0;
    const char32_t cp = utf8::DecodeAt(text, i, &len);
    const bool kept = cp < kFastRange ? keep.test(cp) : morseTable->count(cp) > 0;
    if (kept) utf8::Append(cp, &out);
    i += len;
  }
  return out;
}

}  // namespace kivo::parser
