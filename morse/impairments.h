// The impairments a user chooses (the Audio Impairments dialog's settings)
// as the stage list of a SignalGenerator.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/settings.h"
#include "morse/impairment_stage.h"

namespace kivo::morse {

// Levels 0 Off, 1 Light, 2 Heavy, 3 Severe (any other value is Off).
struct ImpairmentSettings {
  int64_t Static = 0;
  int64_t Fading = 0;
  int64_t ToneDrift = 0;
  int64_t SpeedDrift = 0;
  bool KeyClick = false;

  bool operator==(const ImpairmentSettings&) const = default;
};

// The impairment fields of `settings`. Pure.
ImpairmentSettings ImpairmentsOf(const config::UserSettings& settings);

// The stages for `impairments`, in the order they act: speed drift, tone
// drift, fading, key clicks, static. The stages that draw random numbers get
// their own seeds derived from `seed`. An empty list when everything is Off.
// `rate`: the samples per second of the generator that will run them.
std::vector<std::unique_ptr<ImpairmentStage>> MakeImpairmentStages(
    const ImpairmentSettings& impairments, uint64_t seed, int64_t rate = 48000);

}  // namespace kivo::morse
