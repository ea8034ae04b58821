#include "app/timing_dialog.h"

#include "app/main_screen.h"
#include "config/settings.h"

namespace kivo::app {

void SaveTimingValues(const TimingValues& values) {
  config::UpdateSettings([&values](config::UserSettings& s) { StoreTiming(values, &s); });
  (void)config::SaveConfig();
  updateBlueLine();
}

}  // namespace kivo::app
