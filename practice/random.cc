#include "practice/random.h"

#include <limits>

namespace kivo::practice {

uint64_t PracticeRandom::Below(uint64_t n) {
  // Accept only draws below the largest multiple of n that fits.
  const uint64_t max = std::numeric_limits<uint64_t>::max();
  const uint64_t limit = max - (max % n + 1) % n;
  uint64_t x = engine_();
  while (x > limit) x = engine_();
  return x % n;
}

int64_t PracticeRandom::Between(int64_t lo, int64_t hi) {
  return lo + static_cast<int64_t>(Below(static_cast<uint64_t>(hi - lo) + 1));
}

bool PracticeRandom::Chance(uint64_t num, uint64_t den) { return Below(den) < num; }

size_t PracticeRandom::Weighted(std::span<const uint64_t> weights) {
  uint64_t total = 0;
  for (uint64_t w : weights) total += w;
  uint64_t x = Below(total);
  for (size_t i = 0; i < weights.size(); ++i) {
    if (x < weights[i]) return i;
    x -= weights[i];
  }
  return weights.size() - 1;  // unreachable while total > 0
}

}  // namespace kivo::practice
