#include "morse/synth_random.h"

namespace kivo::morse {

uint64_t FreshSynthSeed() {
  std::random_device dev;
  return (uint64_t(dev()) << 32) ^ dev();
}

}  // namespace kivo::morse
