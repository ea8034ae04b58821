#include "morse/tone_drift_stage.h"

#include <cmath>
#include <numbers>

namespace kivo::morse {

std::unique_ptr<ImpairmentStage> ToneDriftStage::ForLevel(int64_t level) {
  const double swing = morse::ForLevel(level, 10.0, 30.0, 60.0, 0.0);
  if (swing == 0) return nullptr;
  return std::make_unique<ToneDriftStage>(swing);
}

void ToneDriftStage::ShapeTone(double clock, ToneShape& tone) {
  constexpr double kPi = std::numbers::pi;
  tone.Frequency = tone.Frequency + swing_ * std::sin(2 * kPi * clock / period_);
}

}  // namespace kivo::morse
