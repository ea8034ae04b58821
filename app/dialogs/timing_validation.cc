#include "app/dialogs/timing_validation.h"

#include <cmath>
#include <type_traits>

#include "config/settings_bounds.h"

namespace kivo::app {
namespace {

// Keeps the check order and the texts in one place.
std::string RangeMessage(const char* what, double low, double high, const char* unit) {
  return std::string(what) + " clamped to " + SpeedText(low) + "-" + SpeedText(high) + unit;
}

// Clamps *value into [low, high]; true when it had to be moved.
template <typename T>
bool ClampInto(T* value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  if (*value < low) {
    *value = low;
    return true;
  }
  if (*value > high) {
    *value = high;
    return true;
  }
  return false;
}

using config::kMaxCharacterSpeed, config::kMinCharacterSpeed;
using config::kMaxEffectiveSpeed, config::kMinEffectiveSpeed;
using config::kMaxEndSpeed;
using config::kMaxIWRSpeed, config::kMinIWRSpeed;
using config::kMaxIWRTone, config::kMinIWRTone;
using config::kMaxTone, config::kMinTone;
using config::UserSettings;

// The one list of the number boxes: each box's text, its checked value and
// the stored field. End Speed is never loaded into its box.
struct SpeedField {
  std::string TimingEntry::*Text;
  double TimingValues::*Value;
  double UserSettings::*Stored;
  bool Loaded;
};

constexpr SpeedField kSpeeds[] = {
    {&TimingEntry::CharacterSpeed, &TimingValues::CharacterSpeed, &UserSettings::CharacterSpeed,
     true},
    {&TimingEntry::EndSpeed, &TimingValues::EndSpeed, &UserSettings::EndSpeed, false},
    {&TimingEntry::EffectiveSpeed, &TimingValues::EffectiveSpeed, &UserSettings::EffectiveSpeed,
     true},
    {&TimingEntry::IWRSpeed, &TimingValues::IWRSpeed, &UserSettings::IWRSpeed, true},
};

struct ToneField {
  std::string TimingEntry::*Text;
  int64_t TimingValues::*Value;
  int64_t UserSettings::*Stored;
};

constexpr ToneField kTones[] = {
    {&TimingEntry::Tone, &TimingValues::Tone, &UserSettings::Tone},
    {&TimingEntry::IWRTone, &TimingValues::IWRTone, &UserSettings::IWRTone},
};

}  // namespace

bool AcceptSpeedText(std::string_view text) {
  return text.empty() || text == "." || ReadSpeed(text).has_value();
}

bool AcceptToneText(std::string_view text) { return text.empty() || ReadTone(text).has_value(); }

std::optional<std::string> RoundedSpeedText(std::string_view text) {
  std::optional<double> value = ReadSpeed(text);  // refuses "" and "." too
  if (!value) return std::nullopt;
  return SpeedText(RoundToTenth(*value));
}

TimingCheck CheckTiming(const TimingEntry& entry) {
  TimingCheck check;
  TimingValues& v = check.Values;
  std::vector<std::string>& messages = check.Messages;

  v.Mode = entry.Mode;
  v.IWREnabled = entry.IWREnabled;
  for (const SpeedField& f : kSpeeds) {
    v.*f.Value = RoundToTenth(ReadSpeed(entry.*f.Text).value_or(0));
  }
  for (const ToneField& f : kTones) v.*f.Value = ReadTone(entry.*f.Text).value_or(0);

  if (ClampInto(&v.EffectiveSpeed, kMinEffectiveSpeed, kMaxEffectiveSpeed)) {
    messages.push_back(RangeMessage("Effective Speed", kMinEffectiveSpeed, kMaxEffectiveSpeed, ""));
  }
  if (ClampInto(&v.CharacterSpeed, kMinCharacterSpeed, kMaxCharacterSpeed)) {
    messages.push_back(RangeMessage("Character Speed", kMinCharacterSpeed, kMaxCharacterSpeed, ""));
  }
  if (v.Mode != kModeStandard && v.EffectiveSpeed >= v.CharacterSpeed) {
    messages.push_back("Character Speed must be > Effective Speed");
    v.CharacterSpeed = v.EffectiveSpeed + 0.1;
  }
  if (v.IWREnabled) {
    if (ClampInto(&v.IWRSpeed, kMinIWRSpeed, kMaxIWRSpeed)) {
      messages.push_back(RangeMessage("IWR Speed", kMinIWRSpeed, kMaxIWRSpeed, ""));
    }
    if (v.CharacterSpeed >= v.IWRSpeed) {
      messages.push_back("IWR Speed must be > Character Speed");
      v.IWRSpeed = v.CharacterSpeed + 0.1;
    }
  }
  if (ClampInto(&v.Tone, kMinTone, kMaxTone)) {
    messages.push_back(RangeMessage("Tone", kMinTone, kMaxTone, " Hz"));
  }
  if (ClampInto(&v.IWRTone, kMinIWRTone, kMaxIWRTone)) {
    messages.push_back(RangeMessage("IWR Tone", kMinIWRTone, kMaxIWRTone, " Hz"));
  }
  if (v.EndSpeed < v.CharacterSpeed) v.EndSpeed = v.CharacterSpeed;
  if (v.EndSpeed > kMaxEndSpeed) {
    messages.push_back("End Speed clamped to Max " + SpeedText(kMaxEndSpeed));
    v.EndSpeed = kMaxEndSpeed;
  }
  return check;
}

TimingEntry LoadTimingEntry(const config::UserSettings& s) {
  TimingEntry entry;
  entry.Mode = s.UseWordsworth   ? kModeWordsworth
               : s.UseFarnsworth ? kModeFarnsworth
                                 : kModeStandard;
  entry.IWREnabled = s.IWREnabled;
  for (const SpeedField& f : kSpeeds) {
    if (f.Loaded) entry.*f.Text = SpeedText(s.*f.Stored);
  }
  for (const ToneField& f : kTones) entry.*f.Text = std::to_string(s.*f.Stored);
  return entry;
}

void StoreTiming(const TimingValues& v, config::UserSettings* s) {
  s->UseStandard = v.Mode == kModeStandard;
  s->UseFarnsworth = v.Mode == kModeFarnsworth;
  s->UseWordsworth = v.Mode == kModeWordsworth;
  s->IWREnabled = v.IWREnabled;
  for (const SpeedField& f : kSpeeds) s->*f.Stored = v.*f.Value;
  for (const ToneField& f : kTones) s->*f.Stored = v.*f.Value;
}

}  // namespace kivo::app
