// The one-pass core of CompressSpace, shared with ApplySkip so that dropping
// skipped characters and compressing happen in the same pass. Internal to
// the parser.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "config/utf8.h"

namespace kivo::parser::internal {

// Splits `text` at runs of Unicode white space, leaving out every code point
// for which dropped(cp) holds (as if it had been removed beforehand), joins
// the pieces with single spaces and caps runs of one code point at
// `repeatLimit` (no cap when < 1). Code points keep their original bytes, so
// the result is never longer than the input.
template <typename Dropped>
std::string JoinPieces(std::string_view text, int64_t repeatLimit, Dropped dropped) {
  std::string out(text.size(), '\0');
  char* const begin = out.data();
  char* w = begin;
  const bool cap = repeatLimit >= 1;
  char32_t last = 0;
  int64_t run = 0;
  bool pendingSpace = false;  // white space seen since the last piece
  // Writes one code point of a piece, or nothing when it would exceed the cap.
  auto put = [&](char32_t cp, const char* bytes, size_t len) {
    if (pendingSpace) {
      // The joining space goes only between two pieces. It differs from every
      // code point of a piece, so the piece's first code point starts a new
      // run and is never capped.
      pendingSpace = false;
      if (w != begin) {
        *w++ = ' ';
        last = U' ';
        run = 1;
      }
    }
    if (cap) {
      if (cp == last && run > 0) {
        if (run >= repeatLimit) return;
        ++run;
      } else {
        last = cp;
        run = 1;
      }
    }
    std::memcpy(w, bytes, len);
    w += len;
  };
  const char* data = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c < 0x80) {
      ++i;
      if (dropped(char32_t{c})) continue;
      if (c == ' ' || (c >= '\t' && c <= '\r')) {
        pendingSpace = true;
      } else {
        put(c, data + i - 1, 1);
      }
      continue;
    }
    size_t len = 0;
    const char32_t cp = utf8::DecodeAt(text, i, &len);
    const size_t at = i;
    i += len;
    if (dropped(cp)) continue;
    if (utf8::IsSpace(cp)) {
      pendingSpace = true;
    } else {
      put(cp, data + at, len);
    }
  }
  out.resize(static_cast<size_t>(w - begin));
  return out;
}

}  // namespace kivo::parser::internal
