// Fading: the amplitude of every tone is multiplied by
// depth × sin(2π × clock / period) + mean, constant within the tone. Gaps
// (and the static in them) are not faded.
#pragma once

#include <memory>

#include "morse/impairment_stage.h"

namespace kivo::morse {

class FadingStage : public ImpairmentStage {
 public:
  // Light 0.2 × sin + 0.8, Heavy 0.4 × sin + 0.6, Severe 0.475 × sin + 0.525;
  // `period` in seconds of the generator's clock.
  FadingStage(double depth, double mean, double period = 15)
      : depth_(depth), mean_(mean), period_(period) {}
  // The stage for an impairment level; null when the level is Off.
  static std::unique_ptr<ImpairmentStage> ForLevel(int64_t level);

  void ShapeTone(double clock, ToneShape& tone) override;

 private:
  double depth_;
  double mean_;
  double period_;
};

}  // namespace kivo::morse
