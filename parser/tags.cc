#include "parser/tags.h"

namespace kivo::parser {

std::string RemoveBracketedRuns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const size_t open = text.find('[', i);
    if (open == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    const size_t stop = text.find_first_of("]\n", open + 1);
    if (stop != std::string_view::npos && text[stop] == ']') {
      i = stop + 1;  // the run is dropped
      continue;
    }
    // No ']' on this line: no '[' before the line's end can close either, so
    // the whole rest of the line stays as it is (this keeps the scan linear).
    const size_t keep_to = stop == std::string_view::npos ? n : stop;
    out.append(text.substr(open, keep_to - open));
    i = keep_to;
  }
  if (i < n) out.append(text.substr(i));
  return out;
}

}  // namespace kivo::parser
