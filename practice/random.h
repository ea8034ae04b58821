// The practice generators' random source: a seeded 64-bit Mersenne Twister
// with distributions of our own, so a seed gives the same text with every
// standard library (the std distributions differ between libraries; the
// engine itself is fully specified). Not thread-safe: one per generation.
#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace kivo::practice {

class PracticeRandom {
 public:
  explicit PracticeRandom(uint64_t seed) : engine_(seed) {}

  // A uniform integer in [0, n); n must be at least 1. Rejection sampling,
  // so there is no modulo bias.
  uint64_t Below(uint64_t n);
  // A uniform integer in [lo, hi]; lo <= hi.
  int64_t Between(int64_t lo, int64_t hi);
  // True with probability num / den (0 <= num <= den, den >= 1).
  bool Chance(uint64_t num, uint64_t den);
  // An index drawn with probability weights[i] / sum(weights). The sum must
  // be positive; a zero weight is never drawn.
  size_t Weighted(std::span<const uint64_t> weights);

 private:
  std::mt19937_64 engine_;
};

}  // namespace kivo::practice
