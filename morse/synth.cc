#include "morse/synth.h"

namespace kivo::morse {

PCMBuffer TonePCM16Bit(int64_t count, int64_t rate, double freq, double amp) {
  constexpr double kPi = std::numbers::pi;
  if (count <= 0) return {};
  const int64_t max_ramp = int64_t(std::round(0.005 * double(rate)));
  const int64_t r = std::min(count / 4, max_ramp);
  PCMBuffer pcm(size_t(2 * count));
  uint8_t* out = pcm.data();
  for (int64_t i = 0; i < count; ++i) {
    const double sine = std::sin(2 * kPi * freq * double(i) / double(rate));
    PutSample(out, i, int16_t(32767 * Envelope(i, count, r, amp) * sine));
  }
  return pcm;
}

}  // namespace kivo::morse
