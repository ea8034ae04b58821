#include "app/shell/echo.h"

#include "base/utf8.h"
#include "parser/tags.h"

namespace kivo::app {

std::optional<std::string> EchoToken(std::string_view text, int index) {
  if (text.empty() || index == -1) return std::nullopt;
  std::string token(utf8::TrimSpace(parser::RemoveBracketedRuns(text)));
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

void RemoveLastEcho(std::string* echo, const std::string& token, int index) {
  if (token.empty() || !echo->ends_with(token)) return;
  echo->resize(echo->size() - token.size());
  if (index == 0 && echo->ends_with(' ')) echo->pop_back();
}

std::string Asterisks(std::string_view text) { return std::string(text.size(), '*'); }

}  // namespace kivo::app
