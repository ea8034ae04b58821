#include "practice/form_numbers.h"

#include <charconv>
#include <cmath>

namespace kivo::practice {

std::string_view TrimmedField(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool WholeIn(std::string_view field, int64_t lo, int64_t hi, int64_t* out) {
  field = TrimmedField(field);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return false;
  if (value < lo || value > hi) return false;
  *out = value;
  return true;
}

bool WholeIn(std::string_view field, int lo, int hi, int* out) {
  int64_t value = 0;
  if (!WholeIn(field, int64_t{lo}, int64_t{hi}, &value)) return false;
  *out = static_cast<int>(value);
  return true;
}

bool RealIn(std::string_view field, double lo, double hi, double* out) {
  field = TrimmedField(field);
  double value = 0;
  const auto [end, ec] =
      std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return false;
  if (!std::isfinite(value) || value < lo || value > hi) return false;
  *out = value;
  return true;
}

}  // namespace kivo::practice
