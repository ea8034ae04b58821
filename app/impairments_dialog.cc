#include "app/impairments_dialog.h"

#include "config/settings.h"

namespace kivo::app {

void SaveImpairments(const ImpairmentChoice& c) {
  config::UpdateSettings([&c](config::UserSettings& s) {
    s.NoiseStaticLevel = c.Static;
    s.NoiseFadingLevel = c.Fading;
    s.NoiseToneDriftLevel = c.ToneDrift;
    s.NoiseSpeedDriftLevel = c.SpeedDrift;
    s.NoiseKeyClick = c.KeyClick;
  });
  (void)config::SaveConfig();
}

}  // namespace kivo::app
