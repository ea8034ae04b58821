#include "parser/compress.h"

#include <cstring>

#include "config/settings.h"
#include "config/utf8.h"
#include "parser/space_joiner.h"

namespace kivo::parser {
namespace {

// Writes code points into a buffer at least as long as everything written,
// capping runs of one code point at `limit` (no cap when limit < 1). Each
// code point arrives with its original bytes, so invalid bytes pass through
// untouched and the output is never longer than the input.
class RunCapper {
 public:
  RunCapper(int64_t limit, char* out) : limit_(limit), out_(out), w_(out) {}

  void Add(char32_t cp, const char* bytes, size_t len) {
    if (limit_ >= 1) {
      if (cp == last_ && run_ > 0) {
        if (run_ >= limit_) return;
        ++run_;
      } else {
        last_ = cp;
        run_ = 1;
      }
    }
    if (len == 1) {
      *w_++ = *bytes;
    } else {
      std::memcpy(w_, bytes, len);
      w_ += len;
    }
  }

  size_t Written() const { return static_cast<size_t>(w_ - out_); }

 private:
  int64_t limit_;
  char* out_;
  char* w_;
  char32_t last_ = 0;
  int64_t run_ = 0;
};

}  // namespace

std::string CompressSpace(std::string_view text, int64_t repeatLimit) {
  return internal::JoinPieces(text, repeatLimit, [](char32_t) { return false; });
}

std::string CompressSpace(std::string_view text) {
  return CompressSpace(text, config::CurrentSettings().RepeatLimit);
}

std::string RepeatLimit(std::string_view text, int64_t limit) {
  if (limit < 1) return std::string(text);
  std::string out(text.size(), '\0');
  RunCapper capper(limit, out.data());
  const size_t n = text.size();
  size_t len = 1;
  for (size_t i = 0; i < n; i += len) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    len = 1;
    const char32_t cp = c < 0x80 ? char32_t{c} : utf8::DecodeAt(text, i, &len);
    capper.Add(cp, text.data() + i, len);
  }
  out.resize(capper.Written());
  return out;
}

}  // namespace kivo::parser
