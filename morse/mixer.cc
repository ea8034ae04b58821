#include "morse/mixer.h"

#include <algorithm>
#include <cmath>

namespace kivo::morse {

namespace {

// The weighted sum of the signals, in 16-bit units.
std::vector<double> Sum(std::span<const std::span<const uint8_t>> signals,
                        const std::vector<double>& gains) {
  size_t length = 0;
  const size_t n = std::min(signals.size(), gains.size());
  for (size_t k = 0; k < n; ++k) length = std::max(length, signals[k].size() / 2);
  std::vector<double> sum(length, 0.0);
  for (size_t k = 0; k < n; ++k) {
    const uint8_t* pcm = signals[k].data();
    const size_t samples = signals[k].size() / 2;
    const double gain = gains[k];
    for (size_t i = 0; i < samples; ++i) sum[i] += gain * double(GetSample(pcm, int64_t(i)));
  }
  return sum;
}

}  // namespace

Mixer::Mixer(std::vector<double> gains) : gains_(std::move(gains)) {
  double total = 0;
  for (double g : gains_) total += std::abs(g);
  if (total > 1) {
    for (double& g : gains_) g /= total;
  }
}

PCMBuffer Mixer::Mix(std::span<const std::span<const uint8_t>> signals) const {
  const std::vector<double> sum = Sum(signals, gains_);
  PCMBuffer pcm(2 * sum.size());
  for (size_t i = 0; i < sum.size(); ++i) {
    // Within range by the headroom rule; the clamp only guards rounding.
    const double v = std::clamp(std::round(sum[i]), -32768.0, 32767.0);
    PutSample(pcm.data(), int64_t(i), int16_t(v));
  }
  return pcm;
}

std::vector<float> Mixer::MixToFloat(std::span<const std::span<const uint8_t>> signals) const {
  const std::vector<double> sum = Sum(signals, gains_);
  std::vector<float> out(sum.size());
  for (size_t i = 0; i < sum.size(); ++i) out[i] = float(sum[i] / 32767.0);
  return out;
}

}  // namespace kivo::morse
