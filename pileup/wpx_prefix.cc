#include "pileup/wpx_prefix.h"

#include <vector>

namespace kivo::pileup {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasDigit(std::string_view s) {
  for (char c : s)
    if (IsDigit(c)) return true;
  return false;
}

// Everything up to and including the last digit; a call without a digit
// gives its first two characters and "0".
std::string PrefixOfBase(std::string_view base) {
  const size_t last = base.find_last_of("0123456789");
  if (last == std::string_view::npos) return std::string(base.substr(0, 2)) + "0";
  return std::string(base.substr(0, last + 1));
}

}  // namespace

std::string WpxPrefix(std::string_view call) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= call.size()) {
    const size_t slash = call.find('/', start);
    const size_t end = slash == std::string_view::npos ? call.size() : slash;
    if (end > start) parts.push_back(call.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // Drop the operating designators behind the call.
  while (parts.size() > 1) {
    const std::string_view tail = parts.back();
    if (tail == "P" || tail == "M" || tail == "MM" || tail == "AM" || tail == "QRP")
      parts.pop_back();
    else
      break;
  }
  if (parts.empty()) return "";
  if (parts.size() == 1) return PrefixOfBase(parts[0]);
  // Two parts: a lone digit behind, or the shorter part is the place.
  const std::string_view first = parts[0], second = parts[1];
  if (second.size() == 1 && IsDigit(second[0])) {
    std::string prefix = PrefixOfBase(first);
    if (!prefix.empty() && IsDigit(prefix.back())) prefix.back() = second[0];
    return prefix;
  }
  const std::string_view place = first.size() <= second.size() ? first : second;
  std::string prefix(place);
  if (!HasDigit(place)) return prefix + "0";
  return PrefixOfBase(place);
}

}  // namespace kivo::pileup
