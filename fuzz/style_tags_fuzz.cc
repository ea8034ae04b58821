// Fuzzes the style-tag parser: any text parses without fault, the runs'
// texts put together are the text without its tags, and no run is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/style_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const kivo::ui::Style base{kivo::ui::Color::Hex(0xFFFFFF), kivo::ui::Color::Hex(0x1B2B44), 0};
  std::vector<kivo::ui::StyledRun> runs = kivo::ui::ParseStyledText(text, base);
  std::string joined;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].Text.empty()) std::abort();
    if (i > 0 && runs[i].Style == runs[i - 1].Style) std::abort();  // should have merged
    joined += runs[i].Text;
  }
  if (joined != kivo::ui::StripStyleTags(text)) std::abort();
  if (joined.size() > text.size()) std::abort();
  return 0;
}
