#include "parser/normalize.h"

#include "config/utf8.h"

namespace kivo::parser {

std::string NormalizeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c >= 'a' && c <= 'z') {
        out.push_back(static_cast<char>(c - ('a' - 'A')));
      } else if (c == '\t' || c == '\n') {
        out.push_back(' ');
      } else if (c != '\r') {
        out.push_back(static_cast<char>(c));
      }
      ++i;
      continue;
    }
    size_t len = 0;
    const char32_t cp = utf8::DecodeAt(text, i, &len);
    i += len;
    switch (cp) {
      case U'\u201C':
      case U'\u201D':
        out.push_back('"');
        break;
      case U'\u2018':
      case U'\u2019':
        out.push_back('\'');
        break;
      case U'\u2013':
      case U'\u2014':
        out.push_back('-');
        break;
      case U'\u2026':
        out.append("...");
        break;
      default:
        utf8::Append(utf8::ToUpper(cp), &out);
    }
  }
  return out;
}

}  // namespace kivo::parser
