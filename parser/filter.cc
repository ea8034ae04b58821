#include "parser/filter.h"

#include <bitset>
#include <cstring>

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

  // Kept code points keep their original bytes, so the output is never
  // longer than the input.
  std::string out(text.size(), '\0');
  char* w = out.data();
  const char* data = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c < 0x80) {
      if (keep.test(c)) *w++ = static_cast<char>(c);
      ++i;
      continue;
    }
    size_t len = 0;
    const char32_t cp = utf8::DecodeAt(text, i, &len);
    const bool invalid = cp == 0xFFFD && len == 1;  // a stray byte is never a key
    const bool kept = !invalid && (cp < kFastRange ? keep.test(cp) : morseTable->count(cp) > 0);
    if (kept) {
      std::memcpy(w, data + i, len);
      w += len;
    }
    i += len;
  }
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}

}  // namespace kivo::parser
