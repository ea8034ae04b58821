// The Timing dialog's rules without its widgets: what a speed or tone box
// accepts while typing and the checks a Save runs, in their order, with the
// messages they produce. How a number is read and rounded is in
// app/export/timing_text.h, shared with the command line.
//
// Pure functions; the dialog calls them on the UI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/dialog_fields.h"
#include "app/export/timing_text.h"
#include "config/settings.h"

namespace kivo::app {

// What a speed box accepts: the empty text, a single ".", or a number.
bool AcceptSpeedText(std::string_view text);
// What a tone box accepts: the empty text or an integer.
bool AcceptToneText(std::string_view text);

// The text a speed box shows after the user leaves it: the rounded number,
// or nullopt when the text is empty, a single "." or not a number (then the
// box keeps its text).
std::optional<std::string> RoundedSpeedText(std::string_view text);

// The Timing dialog's fields, declared once (see dialog_fields.h): the
// mode drop-down (kModeStandard when value-initialised), the number boxes'
// texts and the IWR switch.
template <template <typename> class Slot>
struct TimingFields {
  Slot<int> Mode{};
  Slot<std::string> CharacterSpeed{}, EndSpeed{}, EffectiveSpeed{}, Tone{};
  Slot<bool> IWREnabled{};
  Slot<std::string> IWRSpeed{}, IWRTone{};
};

// Calls f(a.X, b.X) for every field X, in the order above.
template <typename A, typename B, typename F>
void ForEachTimingField(A& a, B& b, F&& f) {
  f(a.Mode, b.Mode);
  f(a.CharacterSpeed, b.CharacterSpeed);
  f(a.EndSpeed, b.EndSpeed);
  f(a.EffectiveSpeed, b.EffectiveSpeed);
  f(a.Tone, b.Tone);
  f(a.IWREnabled, b.IWREnabled);
  f(a.IWRSpeed, b.IWRSpeed);
  f(a.IWRTone, b.IWRTone);
}

// What the dialog's boxes hold at Save.
using TimingEntry = TimingFields<ValueSlot>;

// The values a Save stores (after the checks' corrections).
struct TimingValues {
  int Mode = kModeStandard;
  double CharacterSpeed = 0, EndSpeed = 0, EffectiveSpeed = 0;
  int64_t Tone = 0;
  bool IWREnabled = false;
  double IWRSpeed = 0;
  int64_t IWRTone = 0;
};

struct TimingCheck {
  // Every violation, in the order of the checks; empty when Save may store.
  std::vector<std::string> Messages;
  // The values after every correction; stored only when Messages is empty.
  TimingValues Values;
};

// Reads the boxes (an unreadable box counts as 0), rounds the speeds and
// runs the checks in order, each seeing the corrections of the earlier ones.
TimingCheck CheckTiming(const TimingEntry& entry);

// The box texts loaded from the stored settings (at opening and on Reset).
// End Speed is not loaded: the result's EndSpeed is always empty.
TimingEntry LoadTimingEntry(const config::UserSettings& settings);

// Writes checked values into a settings record: exactly one mode switch on.
void StoreTiming(const TimingValues& values, config::UserSettings* settings);

}  // namespace kivo::app
