// Any document either fails to decode or yields a record that writes out
// and reads back unchanged; decoding never crashes or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/settings_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kivo::config::UserSettings;
  std::string doc(reinterpret_cast<const char*>(data), size);
  UserSettings s;
  (void)kivo::config::DecodeSettings(doc, &s);
  std::string text;
  if (!kivo::config::SerializeSettings(s, &text).ok()) return 0;
  UserSettings back;
  if (!kivo::config::DecodeSettings(text, &back).ok()) std::abort();
  // Strings read back with invalid bytes replaced, so compare the rewrite.
  std::string again;
  if (!kivo::config::SerializeSettings(back, &again).ok() || again != text) std::abort();
  return 0;
}
