#include "app/echo.h"

#include "config/utf8.h"
#include "parser/tags.h"

namespace kivo::app {
namespace {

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

std::optional<std::string> EchoToken(std::string_view text, int index) {
  if (text.empty() || index == -1) return std::nullopt;
  std::string token = Trim(parser::RemoveBracketedRuns(text));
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
