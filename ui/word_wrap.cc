#include "ui/word_wrap.h"

#include "ui/style_tags.h"
#include "ui/unicode.h"

namespace kivo::ui {

std::vector<WrapRow> WrapLine(std::span<const WrapCell> line, int width, bool at_words) {
  std::vector<WrapRow> rows;
  if (line.empty() || width <= 0) {
    rows.push_back(WrapRow{0, line.size()});
    return rows;
  }
  size_t start = 0;
  while (start < line.size()) {
    int col = 0;
    size_t i = start;
    size_t break_at = 0;  // just after the last blank; 0: none
    while (i < line.size() && col + line[i].Width <= width) {
      col += line[i].Width;
      if (line[i].Blank) break_at = i + 1;
      ++i;
    }
    // Combining marks stay with the character before them.
    while (i < line.size() && line[i].Width == 0) ++i;
    size_t end = i;
    size_t next = i;
    if (i < line.size()) {
      if (at_words && line[i].Blank) {
        end = i;
      } else if (at_words && break_at > start) {
        end = next = break_at;
      } else if (i == start) {
        end = next = i + 1;  // a character wider than the width
        while (next < line.size() && line[next].Width == 0) end = ++next;
      }
    }
    // A row that ends at a break drops its trailing blanks; the next row
    // does not start with the blanks it broke at.
    size_t shown_end = end;
    if (at_words && i < line.size()) {
      while (shown_end > start && line[shown_end - 1].Blank) --shown_end;
      while (next < line.size() && line[next].Blank) ++next;
    }
    rows.push_back(WrapRow{start, shown_end});
    start = next;
  }
  return rows;
}

std::vector<std::string> WrapText(std::string_view text, int width) {
  const std::string plain = StripStyleTags(text);
  std::vector<std::string> out;
  size_t from = 0;
  while (true) {
    const size_t nl = plain.find('\n', from);
    const std::string_view line = std::string_view(plain).substr(
        from, nl == std::string::npos ? std::string::npos : nl - from);
    // Cells and where each begins in the line's bytes.
    std::vector<WrapCell> cells;
    std::vector<size_t> offsets;
    size_t len = 0;
    for (size_t i = 0; i < line.size(); i += len) {
      const char32_t cp = DecodeChar(line, i, &len);
      offsets.push_back(i);
      cells.push_back(WrapCell{CharWidth(cp), cp == ' '});
    }
    offsets.push_back(line.size());
    for (const WrapRow& r : WrapLine(cells, width)) {
      out.emplace_back(line.substr(offsets[r.Begin], offsets[r.End] - offsets[r.Begin]));
    }
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return out;
}

}  // namespace kivo::ui
