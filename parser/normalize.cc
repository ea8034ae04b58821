#include "parser/normalize.h"

#include <cstring>

#include "base/utf8.h"
#include "config/typography.h"

namespace kivo::parser {
namespace {

// What each ASCII byte becomes: upper case for letters, a space for tab and
// line feed, kDrop for carriage return, itself otherwise.
constexpr unsigned char kDrop = 0x80;

struct AsciiMap {
  unsigned char To[128];
  constexpr AsciiMap() : To() {
    for (int c = 0; c < 128; ++c) To[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) To[c] = static_cast<unsigned char>(c - ('a' - 'A'));
    To[static_cast<int>('\t')] = ' ';
    To[static_cast<int>('\n')] = ' ';
    To[static_cast<int>('\r')] = kDrop;
  }
};
constexpr AsciiMap kAscii;

}  // namespace

std::string NormalizeText(std::string_view text) {
  // Written into a buffer of the input's size: plain characters and the
  // replacements never take more bytes than their source, so the buffer grows
  // only for the rare upper case (or U+FFFD) that is longer than its source.
  // Invariant: out.size() - w >= n - (start of the current code point).
  std::string out(text.size(), '\0');
  char* buf = out.data();  // re-read after every resize
  size_t w = 0;
  const char* data = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c < 0x80) {
      // Branch-free: a dropped byte is written and then overwritten.
      const unsigned char to = kAscii.To[c];
      buf[w] = static_cast<char>(to);
      w += to != kDrop;
      ++i;
      continue;
    }
    size_t len = 0;
    const char32_t cp = utf8::DecodeAt(text, i, &len);
    i += len;
    if (const char* plain = config::TypographicReplacement(cp)) {
      const size_t k = std::strlen(plain);
      std::memcpy(buf + w, plain, k);
      w += k;
      continue;
    }
    // Keeps room for the rest of the input at one byte per byte.
    const std::string upper = utf8::Encode(utf8::ToUpper(cp));
    if (w + upper.size() + (n - i) > out.size()) {
      out.resize(w + upper.size() + (n - i));
      buf = out.data();
    }
    std::memcpy(buf + w, upper.data(), upper.size());
    w += upper.size();
  }
  out.resize(w);
  return out;
}

}  // namespace kivo::parser
