// Tokenize and ProcessMorseString on arbitrary bytes: no crash, tokens join
// back into the text with bracket runs collapsed, and the sendable form is a
// fixed point with single spaces between words.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "morse/code_table.h"
#include "morse/sendable_text.h"
#include "morse/tokenizer.h"

namespace {

const kivo::morse::CodeTables& Tables() {
  static const kivo::morse::CodeTables t =
      kivo::morse::BuildCodeTables(true, true, true, false, "", "");
  return t;
}

std::string Collapse(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((s[i] == '<' || s[i] == '>') && i > 0 && s[i - 1] == s[i]) continue;
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string joined;
  for (const std::string& token : kivo::morse::Tokenize(text)) {
    if (token.empty()) std::abort();
    joined += token;
  }
  if (joined != Collapse(text)) std::abort();

  const std::string sendable = kivo::morse::ProcessMorseString(text, Tables());
  if (kivo::morse::ProcessMorseString(sendable, Tables()) != sendable) std::abort();
  if (sendable.find("  ") != std::string::npos) std::abort();
  if (!sendable.empty() && (sendable.front() == ' ' || sendable.back() == ' ')) std::abort();
  return 0;
}
