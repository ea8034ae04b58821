#include "app/echo.h"

#include <re2/re2.h>

#include "config/utf8.h"

namespace kivo::app {
namespace {

// TagPattern: compiled once, shared by every thread (RE2 is thread-safe for
// matching).
const re2::RE2& TagPattern() {
  static const re2::RE2* pattern = new re2::RE2(R"(\[.*?\])");
  return *pattern;
}

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end) {
    size_t n = 0;
    char32_t cp = utf8::DecodeAt(text, begin, &n);
    if (!utf8::IsSpace(cp)) break;
    begin += n;
  }
  while (end > begin) {
    // Step back to the start of the last code point.
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    size_t n = 0;
    char32_t cp = utf8::DecodeAt(text, start, &n);
    if (!utf8::IsSpace(cp)) break;
    end = start;
  }
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

std::string DeleteTags(std::string_view text) {
  std::string out(text);
  re2::RE2::GlobalReplace(&out, TagPattern(), "");
  return out;
}

std::optional<std::string> EchoToken(std::string_view text, int index) {
  if (text.empty() || index == -1) return std::nullopt;
  std::string token = Trim(DeleteTags(text));
  if (token.empty()) return std::nullopt;
  return token;
}

void AppendEcho(std::string* echo, const std::string& token, int index, int width, int height) {
  if (width > 0 && height > 0 &&
      static_cast<long long>(width) * (height - 1) <
          static_cast<long long>(token.size() + echo->size())) {
    echo->clear();
  }
  if (index == 0 && !echo->empty()) echo->push_back(' ');
  echo->append(token);
}

std::string Asterisks(std::string_view text) { return std::string(text.size(), '*'); }

}  // namespace kivo::app
