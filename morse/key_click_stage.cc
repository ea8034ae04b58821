#include "morse/key_click_stage.h"

namespace kivo::morse {

void KeyClickStage::AddToTone(std::span<float> samples) {
  const int64_t count = int64_t(samples.size());
  for (int64_t i = 0; i < count; ++i) {
    if (i < zone_ || i > count - zone_) {
      float& u = samples[size_t(i)];
      u = u + 0.6f + 0.4f * random_.Uniform();
    }
  }
}

}  // namespace kivo::morse
