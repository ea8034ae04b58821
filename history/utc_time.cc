#include "history/utc_time.h"

namespace kivo::history {

std::string FormatUtc(std::time_t t, const char* format) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
  return std::string(buffer, n);
}

std::string UtcTimeText(std::time_t t) { return FormatUtc(t, kUtcTimeFormat); }

}  // namespace kivo::history
