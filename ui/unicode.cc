#include "ui/unicode.h"

#include <utf8proc.h>

#include "base/utf8.h"

namespace kivo::ui {

namespace {

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

}  // namespace

int CharWidth(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return 1;
  if (IsControl(cp)) return 0;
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

bool IsCombiningMark(char32_t cp) {
  if (cp < 0x300 || CharWidth(cp) != 0) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
      return true;
    default:
      return false;
  }
}

namespace {

// The start of the code point before `pos` (0 at 0).
size_t PrevCodePointStart(std::string_view text, size_t pos) {
  return utf8::PreviousStart(text, pos);
}

}  // namespace

size_t PrevCharStart(std::string_view text, size_t pos) {
  size_t start = PrevCodePointStart(text, pos);
  size_t len = 0;
  while (start > 0 && IsCombiningMark(DecodeChar(text, start, &len))) {
    size_t before = PrevCodePointStart(text, start);
    if (IsControl(DecodeChar(text, before, &len))) break;
    start = before;
  }
  return start;
}

size_t NextCharStart(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  size_t len = 0;
  char32_t base = DecodeChar(text, pos, &len);
  pos += len;
  if (IsControl(base)) return pos;  // a mark after a line break stands alone
  while (pos < text.size() && IsCombiningMark(DecodeChar(text, pos, &len))) pos += len;
  return pos;
}

}  // namespace kivo::ui
