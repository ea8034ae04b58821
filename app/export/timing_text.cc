#include "app/export/timing_text.h"

#include <charconv>
#include <cmath>

#include "base/log.h"

namespace kivo::app {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits starting at text[pos].
size_t DigitRun(std::string_view text, size_t pos) {
  size_t n = 0;
  while (pos + n < text.size() && IsDigit(text[pos + n])) ++n;
  return n;
}

}  // namespace

std::optional<double> ReadSpeed(std::string_view text) {
  // Grammar first, so that from_chars never sees the words it would also
  // accept ("inf", "nan") or a form it reads only in part.
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  size_t whole = DigitRun(text, pos);
  pos += whole;
  size_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    fraction = DigitRun(text, pos);
    pos += fraction;
  }
  if (whole + fraction == 0) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    size_t exponent = DigitRun(text, pos);
    if (exponent == 0) return std::nullopt;
    pos += exponent;
  }
  if (pos != text.size()) return std::nullopt;

  // from_chars takes no '+'; a '-' it reads itself. A value beyond the
  // range of a double (either way) is refused with the infinite ones.
  size_t start = text[0] == '+' ? 1 : 0;
  double value = 0;
  auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ReadTone(std::string_view text) {
  size_t start = 0;
  if (!text.empty() && text[0] == '+') start = 1;
  std::string_view body = text.substr(start);
  size_t digits_from = !body.empty() && body[0] == '-' ? 1 : 0;
  if (body.size() == digits_from || DigitRun(body, digits_from) != body.size() - digits_from) {
    return std::nullopt;
  }
  if (start == 1 && digits_from == 1) return std::nullopt;  // "+-5"
  int64_t value = 0;
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

double RoundToTenth(double value) {
  double scaled = value * 10;
  // Past 2^52 every double is whole, so the tenth is already exact.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;
  return std::round(scaled) / 10;  // std::round rounds halves away from zero
}

std::string SpeedText(double value) {
  if (value == 0) return "0";  // never "-0"
  // Positional digits only, never an exponent: 100000, not 1e+05. The
  // longest finite double (a subnormal) needs about 330 characters.
  char buf[512];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return log::Real(value);
  return std::string(buf, result.ptr);
}

}  // namespace kivo::app
