// Sums several signals into one, each with its own gain.
//
// Headroom rule: when the gains' magnitudes add up to more than 1, every
// gain is scaled by 1 / (their sum), so that even all signals at full scale
// and in phase stay within 16 bits: the sum never clips. Otherwise the gains
// are used as given. So a single signal at gain 1 comes out sample for
// sample as it went in.
//
// A Mixer is made once for a set of signals and keeps its gains (and hence
// its scale) for every stretch it mixes, so the level never pumps from one
// stretch to the next. Mix as many stretches as needed; a signal shorter
// than the stretch counts as silence (0) for the rest of it.
//
// Stateless after construction: Mix may run on any thread, several at once.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "morse/synth.h"

namespace kivo::morse {

class Mixer {
 public:
  // One gain per signal, in the order the signals are passed to Mix.
  explicit Mixer(std::vector<double> gains);

  // Signal k's samples for this stretch are `signals[k]` (16-bit PCM as the
  // generators make it; at most as many signals as gains, the missing ones
  // silent). The result is as long as the longest signal: 16-bit PCM, or
  // floats at full scale 1 for further processing (a receiver filter).
  PCMBuffer Mix(std::span<const std::span<const uint8_t>> signals) const;
  std::vector<float> MixToFloat(std::span<const std::span<const uint8_t>> signals) const;

  // The gains as applied: the given ones, scaled by the headroom rule.
  const std::vector<double>& EffectiveGains() const { return gains_; }

 private:
  std::vector<double> gains_;
};

}  // namespace kivo::morse
