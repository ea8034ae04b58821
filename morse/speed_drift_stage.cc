#include "morse/speed_drift_stage.h"

#include <cmath>
#include <numbers>

namespace kivo::morse {

std::unique_ptr<ImpairmentStage> SpeedDriftStage::ForLevel(int64_t level) {
  const double depth = morse::ForLevel(level, 0.05, 0.15, 0.3, 0.0);
  if (depth == 0) return nullptr;
  return std::make_unique<SpeedDriftStage>(depth);
}

int64_t SpeedDriftStage::Drift(double clock, int64_t count) const {
  constexpr double kPi = std::numbers::pi;
  return int64_t(double(count) * (1 + depth_ * std::sin(2 * kPi * clock / period_)));
}

}  // namespace kivo::morse
