#include "parser/filter.h"

#include <bitset>
#include <cstring>

#include "base/utf8.h"
#include "parser/compress.h"
#include "parser/space_joiner.h"

namespace kivo::parser {
namespace {

// Every character of the fixed source tables lies below this bound (the
// Esperanto letters end at U+016C), so a bitset answers nearly every lookup
// and the hash map is asked only for the rare character above it.
constexpr char32_t kFastRange = 0x180;

// The code points FilterValidMorse keeps: the space, '<', '>' and the keys
// of the table.
class Sendable {
 public:
  explicit Sendable(const CharTable& table) : table_(table) {
    for (const auto& entry : table) {
      if (entry.first < kFastRange) fast_.set(entry.first);
    }
    fast_.set(' ');
    fast_.set('<');
    fast_.set('>');
  }
  bool Keeps(char32_t cp) const { return cp < kFastRange ? fast_.test(cp) : table_.count(cp) > 0; }

 private:
  const CharTable& table_;
  std::bitset<kFastRange> fast_;
};

}  // namespace

std::string FilterAndCompress(std::string_view text, const CharTable* morse_table,
                              int64_t repeat_limit) {
  if (morse_table == nullptr) return CompressSpace(text, repeat_limit);
  const Sendable sendable(*morse_table);
  // JoinPieces leaves out dropped code points before it looks for white
  // space, exactly as compressing the filtered text would. A stray byte
  // decodes as U+FFFD and is never a key.
  return internal::JoinPieces(text, repeat_limit,
                              [&sendable](char32_t cp) { return !sendable.Keeps(cp); });
}

std::string FilterValidMorse(std::string_view text, const CharTable* morse_table) {
  if (morse_table == nullptr) return std::string(text);
  const Sendable sendable(*morse_table);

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
      if (sendable.Keeps(c)) *w++ = static_cast<char>(c);
      ++i;
      continue;
    }
    size_t len = 0;
    const char32_t cp = utf8::DecodeAt(text, i, &len);
    const bool invalid = cp == 0xFFFD && len == 1;  // a stray byte is never a key
    const bool kept = !invalid && sendable.Keeps(cp);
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
