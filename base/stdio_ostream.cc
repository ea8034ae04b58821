#include "base/stdio_ostream.h"

namespace kivo::base {

StdioBuf::int_type StdioBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return std::fputc(traits_type::to_char_type(c), file_) == EOF ? traits_type::eof() : c;
}

std::streamsize StdioBuf::xsputn(const char* data, std::streamsize size) {
  return static_cast<std::streamsize>(std::fwrite(data, 1, static_cast<size_t>(size), file_));
}

int StdioBuf::sync() { return std::fflush(file_) == 0 && !std::ferror(file_) ? 0 : -1; }

}  // namespace kivo::base
