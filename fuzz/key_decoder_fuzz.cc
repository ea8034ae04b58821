// Fuzzes the key decoder: any bytes decode without fault; feeding them in
// chunks gives the same events as feeding them whole; events are well
// formed (valid code points, pasted text without control characters but
// line feeds and tabs, Ctrl keys with a letter).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ui/key_decoder.h"

namespace {

void Check(const kivo::ui::KeyEvent& e) {
  using kivo::ui::Key;
  if (e.Key == Key::kNone) std::abort();
  if (e.Key == Key::kRune) {
    if (e.Rune > 0x10FFFF || (e.Rune >= 0xD800 && e.Rune <= 0xDFFF) || e.Rune < 0x20) {
      std::abort();
    }
  }
  if (e.Key == Key::kCtrl && (e.Rune < 'a' || e.Rune > 'z')) std::abort();
  if (e.Key == Key::kPaste) {
    for (unsigned char c : e.Text) {
      if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) std::abort();
    }
  } else if (!e.Text.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = 1 + data[0] % 7;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  kivo::ui::KeyDecoder whole;
  std::vector<kivo::ui::KeyEvent> a;
  whole.Feed(bytes, &a);
  whole.Flush(&a);

  kivo::ui::KeyDecoder pieces;
  std::vector<kivo::ui::KeyEvent> b;
  for (size_t i = 0; i < bytes.size(); i += chunk) pieces.Feed(bytes.substr(i, chunk), &b);
  pieces.Flush(&b);

  if (a.size() != b.size()) std::abort();
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) std::abort();
    Check(a[i]);
  }
  return 0;
}
