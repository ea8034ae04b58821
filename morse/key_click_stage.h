// Key clicks: tones lose their raised-cosine ramp, and the first and last
// `zone` samples of every tone (132 at 48 000 Hz: i < 132 or i > count - 132)
// get a positive offset of 0.6 + 0.4 × a uniform draw, so many of them clip.
#pragma once

#include <cstdint>

#include "morse/impairment_stage.h"
#include "morse/synth_random.h"

namespace kivo::morse {

class KeyClickStage : public ImpairmentStage {
 public:
  // `zone`: samples at each end of a tone that click.
  KeyClickStage(uint64_t seed, int64_t zone = 132) : random_(seed), zone_(zone) {}

  void ShapeTone(double /*clock*/, ToneShape& tone) override { tone.Ramped = false; }
  bool AddsToTones() const override { return true; }
  void AddToTone(std::span<float> samples) override;

 private:
  SynthRandom random_;
  int64_t zone_;
};

}  // namespace kivo::morse
