// The one-pass core of CompressSpace, shared with ApplySkip so that dropping
// skipped characters and compressing happen in the same pass. Internal to
// the parser.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace kivo::parser::internal {

// Splits `text` at runs of Unicode white space, leaving out every code point
// for which dropped(cp) holds (as if it had been removed beforehand), joins
// the pieces with single spaces and caps runs of one code point at
// `repeat_limit` (no cap when < 1). Code points keep their original bytes, so
// the result is never longer than the input.
template <typename Dropped>
std::string JoinPieces(std::string_view text, int64_t repeat_limit, Dropped dropped) {
  std::string out(text.size(), '\0');
  char* const begin = out.data();
  char* w = begin;
  // No cap is a cap no run reaches.
  const int64_t limit = repeat_limit >= 1 ? repeat_limit : INT64_MAX;
  char32_t last = 0;           // the code point of the current run
  int64_t run = 0;             // its length so far in the output
  bool pending_space = false;  // white space seen since the last piece
  const char* data = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    char32_t cp = c;
    size_t len = 1;
    if (c < 0x80) {
      if (dropped(cp)) {
        ++i;
        continue;
      }
      if (c == ' ' || (c >= '\t' && c <= '\r')) {
        pending_space = true;
        ++i;
        continue;
      }
    } else {
      size_t decoded = 0;  // kept apart so that `len` can live in a register
      cp = utf8::DecodeAt(text, i, &decoded);
      len = decoded;
      if (dropped(cp)) {
        i += len;
        continue;
      }
      if (utf8::IsSpace(cp)) {
        pending_space = true;
        i += len;
        continue;
      }
    }
    if (pending_space) {
      // The joining space goes only between two pieces. It differs from every
      // code point of a piece, so it ends the current run.
      pending_space = false;
      if (w != begin) {
        *w++ = ' ';
        last = U' ';
        run = 1;
      }
    }
    run = cp == last ? run + 1 : 1;
    last = cp;
    if (len == 1) {
      // Written always, kept only within the cap (no branch on the cap).
      *w = static_cast<char>(c);
      w += run <= limit;
    } else if (run <= limit) {
      std::memcpy(w, data + i, len);
      w += len;
    }
    i += len;
  }
  out.resize(static_cast<size_t>(w - begin));
  return out;
}

}  // namespace kivo::parser::internal
