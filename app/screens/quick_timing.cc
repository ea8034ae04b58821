#include "app/screens/quick_timing.h"

#include <algorithm>

#include "app/shell/main_screen.h"
#include "app/shell/status_lines.h"
#include "base/log.h"
#include "config/settings_bounds.h"

namespace kivo::app {
namespace {

// `value` moved by `step` within [low, high]; the value itself when the
// move would only go further outside.
template <typename T>
T Stepped(T value, T step, T low, T high) {
  const T moved = std::clamp(value + step, low, high);
  if (step > 0 && moved < value) return value;
  if (step < 0 && moved > value) return value;
  return moved;
}

}  // namespace

std::optional<QuickTimingChange> QuickTiming(const config::UserSettings& settings, ui::Key key) {
  QuickTimingChange change{settings, ""};
  config::UserSettings& s = change.Settings;
  switch (key) {
    case ui::Key::kF5:
    case ui::Key::kF6: {
      const double step = key == ui::Key::kF5 ? -1.0 : 1.0;
      s.CharacterSpeed =
          Stepped(s.CharacterSpeed, step, config::kMinCharacterSpeed, config::kMaxCharacterSpeed);
      if ((s.UseFarnsworth || s.UseWordsworth) && s.EffectiveSpeed >= s.CharacterSpeed) {
        s.EffectiveSpeed = std::max(config::kMinEffectiveSpeed, s.CharacterSpeed - 1);
      }
      if (s.IWREnabled && s.IWRSpeed <= s.CharacterSpeed) {
        s.IWRSpeed = std::min(config::kMaxIWRSpeed, s.CharacterSpeed + 1);
      }
      change.Status = std::string(kQuickTimingPrefix) +
                      "Character Speed: " + log::Real(s.CharacterSpeed) + " wpm";
      if ((s.UseFarnsworth || s.UseWordsworth) && s.EffectiveSpeed < s.CharacterSpeed) {
        change.Status += ", Effective Speed: " + log::Real(s.EffectiveSpeed) + " wpm";
      }
      return change;
    }
    case ui::Key::kF7:
    case ui::Key::kF8:
      s.Tone = Stepped<int64_t>(s.Tone, key == ui::Key::kF7 ? -10 : 10, config::kMinTone,
                                config::kMaxTone);
      change.Status = std::string(kQuickTimingPrefix) + "Tone: " + std::to_string(s.Tone) + " Hz";
      return change;
    default:
      return std::nullopt;
  }
}

bool ApplyQuickTiming(ui::Key key) {
  std::optional<QuickTimingChange> change;
  config::UpdateSettings([&](config::UserSettings& s) {
    change = QuickTiming(s, key);
    if (change) s = change->Settings;
  });
  if (!change) return false;
  if (Status saved = config::SaveConfig(); !saved.ok()) {
    SetStatusLine(kSettingsNotSavedPrefix + saved.message());
  } else {
    SetStatusLine(change->Status);
  }
  updateBlueLine();
  return true;
}

}  // namespace kivo::app
