// The samples every generator shares: the PCM buffer format, the
// raised-cosine envelope, the conversions to 16-bit samples, and the clean
// tone of WAV files.
//
// PCM buffers are signed 16-bit little-endian mono samples, two bytes per
// sample; every call returns a new buffer owned by the caller.
//
// Two generators exist:
//   - SignalGenerator (signal_generator.h): live sound at 48 000 Hz with the
//     simulated radio impairments as stages. One object per signal; it owns
//     its state, so several can run side by side and be mixed (mixer.h).
//   - TonePCM16Bit (here): a clean tone at any rate for WAV files. No state;
//     any thread.
//
// Every formula is evaluated left to right as written, in the precision
// stated, so that the samples are exactly reproducible: the live generator
// computes the envelope × sine product in double, rounds it to a float and
// does the rest (offsets, noise, clamp, scaling) in float; the clean
// generator stays in double throughout.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kivo::morse {

using PCMBuffer = std::vector<uint8_t>;

// The amplitude of sample `i` of a tone of `count` samples at amplitude `amp`
// with a raised-cosine rise and fall of `r` samples (r < 1: no ramp).
inline double Envelope(int64_t i, int64_t count, int64_t r, double amp) {
  constexpr double kPi = std::numbers::pi;
  if (r < 1) return amp;
  if (i < r) return amp * (1 - std::cos(kPi * double(i) / double(r))) / 2;
  if (i > count - r) return amp * (1 - std::cos(kPi * double(count - i) / double(r))) / 2;
  return amp;
}

// Sample `k` of `out` set to `v`, little-endian.
inline void PutSample(uint8_t* out, int64_t k, int16_t v) {
  out[2 * k] = uint8_t(uint16_t(v) & 0xff);
  out[2 * k + 1] = uint8_t(uint16_t(v) >> 8);
}

// Sample `k` of `pcm`.
inline int16_t GetSample(const uint8_t* pcm, int64_t k) {
  return int16_t(uint16_t(pcm[2 * k]) | uint16_t(pcm[2 * k + 1]) << 8);
}

// A float sample (full scale 1) as a 16-bit sample: clamped to [-1, 1], then
// 32 767 × u truncated toward zero.
inline int16_t FromFloat(float u) {
  u = std::clamp(u, -1.0f, 1.0f);
  return int16_t(32767.0f * u);
}

// A clean tone of `count` samples at `rate` Hz: raised-cosine ramp of
// min(count / 4, round(0.005 × rate)) samples, no impairment, no state. Any
// thread.
PCMBuffer TonePCM16Bit(int64_t count, int64_t rate, double freq, double amp);

}  // namespace kivo::morse
