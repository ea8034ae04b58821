// Speed drift: every element and gap is stretched or shrunk by
// 1 + depth × sin(2π × clock / period), so the sending speed wanders slowly.
#pragma once

#include <memory>

#include "morse/impairment_stage.h"

namespace kivo::morse {

class SpeedDriftStage : public ImpairmentStage {
 public:
  // `depth`: the relative depth (0.05, 0.15, 0.3 for Light, Heavy, Severe);
  // `period`: the cycle in seconds of the generator's clock.
  explicit SpeedDriftStage(double depth, double period = 19) : depth_(depth), period_(period) {}
  // The stage for an impairment level; null when the level is Off.
  static std::unique_ptr<ImpairmentStage> ForLevel(int64_t level);

  void ShapeTone(double clock, ToneShape& tone) override { tone.Count = Drift(clock, tone.Count); }
  void ShapeGap(double clock, int64_t& count) override { count = Drift(clock, count); }

 private:
  int64_t Drift(double clock, int64_t count) const;

  double depth_;
  double period_;
};

}  // namespace kivo::morse
