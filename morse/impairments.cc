#include "morse/impairments.h"

#include <cmath>

#include "morse/fading_stage.h"
#include "morse/key_click_stage.h"
#include "morse/speed_drift_stage.h"
#include "morse/static_stage.h"
#include "morse/synth_random.h"
#include "morse/tone_drift_stage.h"

namespace kivo::morse {

ImpairmentSettings ImpairmentsOf(const config::UserSettings& s) {
  return {s.NoiseStaticLevel, s.NoiseFadingLevel, s.NoiseToneDriftLevel, s.NoiseSpeedDriftLevel,
          s.NoiseKeyClick};
}

std::vector<std::unique_ptr<ImpairmentStage>> MakeImpairmentStages(
    const ImpairmentSettings& impairments, uint64_t seed, int64_t rate) {
  // Each random stage gets a seed of its own, so the static of a signal is
  // the same with or without key clicks.
  SynthRandom seeds(seed);
  const uint64_t click_seed = seeds.Next();
  const uint64_t static_seed = seeds.Next();

  std::vector<std::unique_ptr<ImpairmentStage>> stages;
  auto add = [&](std::unique_ptr<ImpairmentStage> stage) {
    if (stage) stages.push_back(std::move(stage));
  };
  add(SpeedDriftStage::ForLevel(impairments.SpeedDrift));
  add(ToneDriftStage::ForLevel(impairments.ToneDrift));
  add(FadingStage::ForLevel(impairments.Fading));
  if (impairments.KeyClick) {
    // 132 samples at 48 000 Hz, the same 2.75 ms at any other rate.
    add(std::make_unique<KeyClickStage>(click_seed, int64_t(std::llround(0.00275 * double(rate)))));
  }
  add(StaticStage::ForLevel(impairments.Static, static_seed));
  return stages;
}

}  // namespace kivo::morse
