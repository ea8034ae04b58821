#include "app/dialogs/impairment_levels.h"

namespace kivo::app {

int ImpairmentOptionIndex(int64_t level) {
  if (level < 0 || level >= static_cast<int64_t>(kImpairmentOptions.size())) return 0;
  return static_cast<int>(level);
}

}  // namespace kivo::app
