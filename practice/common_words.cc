#include "practice/common_words.h"

#include <string_view>

namespace kivo::practice {
namespace {

std::vector<std::string> ParseWords(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
      line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string word(line);
    for (char& c : word)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

const std::vector<std::string>& CommonWords() {
  static const std::vector<std::string> words = ParseWords(CommonWordsFileText());
  return words;
}

}  // namespace kivo::practice
