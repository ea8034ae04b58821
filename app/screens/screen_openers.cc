#include "app/screens/screen_openers.h"

namespace kivo::app {

ScreenOpeners& Openers() {
  static ScreenOpeners* openers = new ScreenOpeners();
  return *openers;
}

}  // namespace kivo::app
