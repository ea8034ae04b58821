#include "practice/sendable.h"

#include <vector>

#include "morse/tokenizer.h"
#include "parser/prepare.h"

namespace kivo::practice {

bool SendableCheck::Fits(std::string_view text) const {
  if (text.empty()) return false;
  if (parser::PrepareBody(text, settings_, tables_) != text) return false;
  for (const std::string& token : morse::Tokenize(text)) {
    if (token == " ") continue;
    if (tables_.TokenCode(token) == nullptr) return false;
  }
  return true;
}

std::string SendableCheck::Prosign(std::string_view name) const {
  const std::string bracketed = "<" + std::string(name) + ">";
  if (Fits(bracketed)) return bracketed;
  std::string plain;
  if (name == "BT") plain = "=";
  if (name == "AR") plain = "+";
  if (name == "KN" || name == "SK") plain = std::string(name);
  if (!plain.empty() && Fits(plain)) return plain;
  return "";
}

}  // namespace kivo::practice
