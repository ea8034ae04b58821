#include "pileup/rates.h"

namespace kivo::pileup {

double RunRate(int qsos, Ticks elapsed) {
  if (elapsed <= 0) return 0;
  return qsos * 3600.0 * kTicksPerSecond / static_cast<double>(elapsed);
}

double LastTenRate(const std::vector<Ticks>& times, Ticks now) {
  const size_t n = times.size();
  if (n == 0) return 0;
  const size_t k = n < 10 ? n : 10;
  const Ticks from = n > k ? times[n - k - 1] : 0;
  return RunRate(static_cast<int>(k), now - from);
}

}  // namespace kivo::pileup
