#include "parser/compress.h"

#include "config/settings.h"
#include "config/utf8.h"

namespace kivo::parser {
namespace {

bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Appends code points to a text while capping runs of one code point at
// `limit` (no cap when limit < 1). Each code point arrives with its original
// bytes, so invalid bytes pass through untouched.
class RunCapper {
 public:
  RunCapper(int64_t limit, std::string* out) : limit_(limit), out_(out) {}

  void Add(char32_t cp, std::string_view bytes) {
    if (limit_ >= 1) {
      if (cp == last_ && run_ > 0) {
        if (run_ >= limit_) return;
        ++run_;
      } else {
        last_ = cp;
        run_ = 1;
      }
    }
    out_->append(bytes);
  }

 private:
  int64_t limit_;
  std::string* out_;
  char32_t last_ = 0;
  int64_t run_ = 0;
};

}  // namespace

std::string CompressSpace(std::string_view text, int64_t repeatLimit) {
  std::string out;
  out.reserve(text.size());
  RunCapper capper(repeatLimit > 0 ? repeatLimit : 0, &out);
  bool pendingSpace = false;  // white space seen since the last piece
  bool anyPiece = false;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = c;
    size_t len = 1;
    if (c >= 0x80) cp = utf8::DecodeAt(text, i, &len);
    const bool space = c < 0x80 ? isAsciiSpace(c) : utf8::IsSpace(cp);
    if (space) {
      pendingSpace = true;
    } else {
      if (pendingSpace && anyPiece) capper.Add(U' ', " ");
      pendingSpace = false;
      anyPiece = true;
      capper.Add(cp, text.substr(i, len));
    }
    i += len;
  }
  return out;
}

std::string CompressSpace(std::string_view text) {
  return CompressSpace(text, config::CurrentSettings().RepeatLimit);
}

std::string RepeatLimit(std::string_view text, int64_t limit) {
  if (limit < 1) return std::string(text);
  std::string out;
  out.reserve(text.size());
  RunCapper capper(limit, &out);
  const size_t n = text.size();
  size_t len = 1;
  for (size_t i = 0; i < n; i += len) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    len = 1;
    const char32_t cp = c < 0x80 ? char32_t{c} : utf8::DecodeAt(text, i, &len);
    capper.Add(cp, text.substr(i, len));
  }
  return out;
}

}  // namespace kivo::parser
