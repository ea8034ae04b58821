#include "ui/unicode.h"

#include <utf8proc.h>

#include "config/utf8.h"

namespace kivo::ui {

int CharWidth(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return 1;
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;
  int w = utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp));
  return w < 0 ? 0 : (w > 2 ? 2 : w);
}

int TextWidth(std::string_view text) {
  int width = 0;
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) width += CharWidth(DecodeChar(text, i, &len));
  return width;
}

char32_t DecodeChar(std::string_view text, size_t pos, size_t* length) {
  unsigned char c = static_cast<unsigned char>(text[pos]);
  if (c < 0x80) {
    *length = 1;
    return c;
  }
  return utf8::DecodeAt(text, pos, length);
}

size_t PrevCharStart(std::string_view text, size_t pos) {
  if (pos == 0) return 0;
  // Step back over at most three continuation bytes, then check that the
  // lead byte really spans up to pos; otherwise the previous byte stands alone.
  size_t start = pos - 1;
  size_t back = 0;
  while (start > 0 && back < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
    ++back;
  }
  size_t len = 0;
  DecodeChar(text, start, &len);
  if (start + len == pos) return start;
  return pos - 1;
}

}  // namespace kivo::ui
