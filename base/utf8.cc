#include "base/utf8.h"

#include <utf8proc.h>

namespace kivo::utf8 {

char32_t DecodeAt(std::string_view text, size_t pos, size_t* length) {
  utf8proc_int32_t cp = 0;
  utf8proc_ssize_t n =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                       static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
  if (n <= 0) {
    *length = 1;
    return 0xFFFD;
  }
  *length = static_cast<size_t>(n);
  return static_cast<char32_t>(cp);
}

size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

size_t PreviousStart(std::string_view text, size_t pos) {
  if (pos == 0) return 0;
  size_t start = pos - 1;
  size_t back = 0;
  while (start > 0 && back < 3 && IsContinuationByte(text[start])) {
    --start;
    ++back;
  }
  size_t length = 0;
  DecodeAt(text, start, &length);
  return start + length == pos ? start : pos - 1;
}

size_t BoundaryAtOrBefore(std::string_view text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  while (offset > 0 && offset < text.size() && IsContinuationByte(text[offset])) --offset;
  return offset;
}

void Append(char32_t cp, std::string* out) {
  // Surrogates have no UTF-8 form; writing their three bytes would make the
  // text invalid, so they become U+FFFD like any other unencodable value.
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
  utf8proc_uint8_t buf[4];
  utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buf);
  if (n <= 0) {
    n = utf8proc_encode_char(0xFFFD, buf);
  }
  out->append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

std::string Encode(char32_t cp) {
  std::string s;
  Append(cp, &s);
  return s;
}

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) out.push_back(DecodeAt(text, i, &len));
  return out;
}

size_t Length(std::string_view text) {
  size_t count = 0;
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    DecodeAt(text, i, &len);
    ++count;
  }
  return count;
}

char32_t ToUpper(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  // The simple mapping has no capital for sharp s; the library gives the
  // capital sharp s U+1E9E, which no text or code table of ours writes.
  if (cp == 0xDF) return cp;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
}

char32_t ToLower(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp)));
}

std::string ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c));
      len = 1;
      continue;
    }
    Append(ToUpper(DecodeAt(text, i, &len)), &out);
  }
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) Append(ToLower(DecodeAt(text, i, &len)), &out);
  return out;
}

bool IsSpace(char32_t cp) {
  switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

std::string_view TrimSpace(std::string_view text) {
  size_t begin = 0;
  size_t end = 0;  // one past the last code point that is not white space
  bool seen = false;
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    if (IsSpace(DecodeAt(text, i, &len))) continue;
    if (!seen) begin = i;
    seen = true;
    end = i + len;
  }
  return seen ? text.substr(begin, end - begin) : std::string_view();
}

std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> out;
  size_t len = 0;
  size_t start = std::string_view::npos;
  for (size_t i = 0; i < text.size(); i += len) {
    char32_t cp = DecodeAt(text, i, &len);
    if (IsSpace(cp)) {
      if (start != std::string_view::npos) {
        out.emplace_back(text.substr(start, i - start));
        start = std::string_view::npos;
      }
    } else if (start == std::string_view::npos) {
      start = i;
    }
  }
  if (start != std::string_view::npos) out.emplace_back(text.substr(start));
  return out;
}

}  // namespace kivo::utf8
