#include "morse/tokenizer.h"

#include "base/utf8.h"

namespace kivo::morse {
namespace {

// Collapses every run of two or more `c` into one.
std::string CollapseRuns(std::string_view text, char c) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c && i > 0 && text[i - 1] == c) continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

bool IsProsignToken(std::string_view token) {
  return token.size() >= 2 && token.front() == '<' && token.back() == '>';
}

std::vector<std::string> Tokenize(std::string_view text) {
  const std::string collapsed = CollapseRuns(CollapseRuns(text, '<'), '>');
  std::string_view s = collapsed;
  std::vector<std::string> tokens;
  tokens.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      if (close != std::string_view::npos) {
        tokens.emplace_back(s.substr(i, close - i + 1));
        i = close + 1;
        continue;
      }
      tokens.emplace_back("<");
      ++i;
      continue;
    }
    size_t len = 0;
    utf8::DecodeAt(s, i, &len);
    tokens.emplace_back(s.substr(i, len));
    i += len;
  }
  return tokens;
}

}  // namespace kivo::morse
