#include "morse/fading_stage.h"

#include <cmath>
#include <numbers>

namespace kivo::morse {

std::unique_ptr<ImpairmentStage> FadingStage::ForLevel(int64_t level) {
  switch (level) {
    case 1:
      return std::make_unique<FadingStage>(0.2, 0.8);
    case 2:
      return std::make_unique<FadingStage>(0.4, 0.6);
    case 3:
      return std::make_unique<FadingStage>(0.475, 0.525);
    default:
      return nullptr;
  }
}

void FadingStage::ShapeTone(double clock, ToneShape& tone) {
  constexpr double kPi = std::numbers::pi;
  const double sine = std::sin(2 * kPi * clock / period_);
  tone.Amplitude = tone.Amplitude * (depth_ * sine + mean_);
}

}  // namespace kivo::morse
