// Static (QRN): hiss on every sample of tones and gaps, and now and then a
// lightning crash. Per sample: while no crash sounds, a crash starts with
// probability 0.00001, lasting a uniform [0, 24 000) samples at loudness
// 0.1 × level + 0.6 × a uniform draw; then x = 2 × (uniform draw) - 1, and
// the sample gains hiss × x, plus crash loudness × x while a crash sounds. A
// crash that begins in a tone goes on through the following gaps and tones
// of the same signal.
#pragma once

#include <cstdint>
#include <memory>

#include "morse/impairment_stage.h"
#include "morse/synth_random.h"

namespace kivo::morse {

// A lightning crash.
struct StaticCrash {
  int64_t SamplesLeft = 0;  // 0: none sounding
  float Level = 0;
};

class StaticStage : public ImpairmentStage {
 public:
  using Crash = StaticCrash;

  // `hiss`: 0.05, 0.15, 0.4 for Light, Heavy, Severe; `level` (1 to 3) sets
  // the crashes' base loudness; `crash`: one already sounding.
  StaticStage(float hiss, int64_t level, uint64_t seed, Crash crash = {})
      : random_(seed), hiss_(hiss), level_(level), crash_(crash) {}
  // The stage for an impairment level; null when the level is Off.
  static std::unique_ptr<ImpairmentStage> ForLevel(int64_t level, uint64_t seed);

  bool AddsToTones() const override { return true; }
  bool AddsToGaps() const override { return true; }
  void AddToTone(std::span<float> samples) override { Add(samples); }
  void AddToGap(std::span<float> samples) override { Add(samples); }

  // The crash now sounding.
  Crash crash() const { return crash_; }

 private:
  void Add(std::span<float> samples);

  SynthRandom random_;
  float hiss_;
  int64_t level_;
  Crash crash_;
};

}  // namespace kivo::morse
