// The pseudo-random numbers of one impairment stage: a 64-bit Mersenne
// Twister with the two draws the stages use. Each stage owns one, so the
// noise of one stage never depends on which other stages run. Not
// thread-safe: one thread at a time, like the stage that owns it.
#pragma once

#include <cstdint>
#include <random>

namespace kivo::morse {

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : engine_(seed) {}

  // Uniform in [0, 1) with 24 random bits: every float of that grid is
  // equally likely.
  float Uniform() { return float(engine_() >> 40) * 0x1p-24f; }

  // Uniform in [0, n), n > 0 (multiply-shift; the bias is below n / 2^64).
  int64_t UniformInt(int64_t n) {
    return int64_t((static_cast<unsigned __int128>(engine_()) * uint64_t(n)) >> 64);
  }

  // The next raw 64-bit draw (for deriving seeds).
  uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

// An unpredictable seed from the system's entropy source. Any thread.
uint64_t FreshSynthSeed();

}  // namespace kivo::morse
