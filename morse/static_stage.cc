#include "morse/static_stage.h"

namespace kivo::morse {

std::unique_ptr<ImpairmentStage> StaticStage::ForLevel(int64_t level, uint64_t seed) {
  const float hiss = morse::ForLevel(level, 0.05f, 0.15f, 0.4f, 0.0f);
  if (!(hiss > 0)) return nullptr;
  return std::make_unique<StaticStage>(hiss, level, seed);
}

void StaticStage::Add(std::span<float> samples) {
  for (float& u : samples) {
    if (crash_.SamplesLeft == 0 && random_.Uniform() < 0.00001f) {
      crash_.SamplesLeft = random_.UniformInt(24000);
      crash_.Level = 0.1f * float(level_) + 0.6f * random_.Uniform();
    }
    const float x = 2 * random_.Uniform() - 1;
    float noise = hiss_ * x;
    if (crash_.SamplesLeft > 0) {
      noise = noise + crash_.Level * x;
      crash_.SamplesLeft--;
    }
    u = u + noise;
  }
}

}  // namespace kivo::morse
