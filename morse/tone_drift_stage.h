// Tone drift: the pitch of every tone is moved by
// swing × sin(2π × clock / period) Hz, constant within the tone.
#pragma once

#include <memory>

#include "morse/impairment_stage.h"

namespace kivo::morse {

class ToneDriftStage : public ImpairmentStage {
 public:
  // `swing` in Hz (10, 30, 60 for Light, Heavy, Severe); `period` in seconds
  // of the generator's clock.
  explicit ToneDriftStage(double swing, double period = 25) : swing_(swing), period_(period) {}
  // The stage for an impairment level; null when the level is Off.
  static std::unique_ptr<ImpairmentStage> ForLevel(int64_t level);

  void ShapeTone(double clock, ToneShape& tone) override;

 private:
  double swing_;
  double period_;
};

}  // namespace kivo::morse
