#include "parser/compress.h"

#include "base/utf8.h"
#include "config/settings.h"
#include "parser/space_joiner.h"

namespace kivo::parser {

std::string CompressSpace(std::string_view text, int64_t repeat_limit) {
  return internal::JoinPieces(text, repeat_limit, [](char32_t) { return false; });
}

std::string CompressSpace(std::string_view text) {
  return CompressSpace(text, config::CurrentSettings().RepeatLimit);
}

std::string RepeatLimit(std::string_view text, int64_t limit) {
  if (limit < 1) return std::string(text);
  // Code points keep their original bytes, so invalid bytes pass through
  // untouched and the output is never longer than the input.
  std::string out;
  out.reserve(text.size());
  char32_t last = 0;
  int64_t run = 0;
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    const char32_t cp = utf8::DecodeAt(text, i, &len);
    run = cp == last ? run + 1 : 1;  // run starts at 0, so a first NUL counts 1
    last = cp;
    if (run <= limit) out.append(text, i, len);
  }
  return out;
}

}  // namespace kivo::parser
