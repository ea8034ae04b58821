#include "app/cli/option_checks.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "app/export/timing_text.h"

namespace kivo::app::cli {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The validator's description is empty: the help shows the option's own
// type name and range words, never the parser's.
CLI::Validator Check(std::function<bool(const std::string&)> good, std::string message) {
  return CLI::Validator([good = std::move(good), message = std::move(message)](
                            std::string& text) { return good(text) ? std::string() : message; },
                        "");
}

}  // namespace

std::optional<int64_t> ReadWholeNumber(std::string_view text) {
  text = Trimmed(text);
  // from_chars takes a minus sign but not a plus.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<uint64_t> ReadUnsignedWholeNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

CLI::Validator WholeNumberIn(int64_t low, int64_t high, std::string message) {
  return CLI::Validator(
      [low, high, message = std::move(message)](std::string& text) {
        const std::optional<int64_t> value = ReadWholeNumber(text);
        if (!value || *value < low || *value > high) return message;
        text = std::to_string(*value);  // the plain form the parser converts
        return std::string();
      },
      "");
}

CLI::Validator UnsignedWholeNumber(std::string message) {
  return CLI::Validator(
      [message = std::move(message)](std::string& text) {
        const std::optional<uint64_t> value = ReadUnsignedWholeNumber(text);
        if (!value) return message;
        text = std::to_string(*value);
        return std::string();
      },
      "");
}

CLI::Validator NumberIn(double low, double high, std::string message) {
  return Check(
      [low, high](const std::string& text) {
        const std::optional<double> value = ReadSpeed(text);
        return value && *value >= low && *value <= high;
      },
      std::move(message));
}

CLI::Validator OneOf(std::vector<std::string> names, std::string message) {
  return Check(
      [names = std::move(names)](const std::string& text) {
        return std::find(names.begin(), names.end(), text) != names.end();
      },
      std::move(message));
}

}  // namespace kivo::app::cli
