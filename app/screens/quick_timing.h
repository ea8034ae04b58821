// The two settings people change most, at one key on the main screen: F5/F6
// lower/raise the character speed by 1 wpm, F7/F8 the tone by 10 Hz. A
// session that plays takes the change at its next word (it reads the
// settings once per word).
#pragma once

#include <optional>
#include <string>

#include "config/settings.h"
#include "ui/key.h"

namespace kivo::app {

struct QuickTimingChange {
  config::UserSettings Settings;  // the record with the change made
  std::string Status;             // the status line that shows it
};

// What F5..F8 make of `settings`; nothing for any other key. The new value
// stays within the Timing dialog's range (a key that would leave it changes
// nothing, and a hand-edited value outside it is never pushed further out).
// With the character speed, the values that the Timing dialog requires to
// lie on either side of it follow: the effective speed of Farnsworth and
// Wordsworth stays below it (1 wpm below, not under the effective minimum),
// and with word recognition on its speed stays above it. Pure.
std::optional<QuickTimingChange> QuickTiming(const config::UserSettings& settings, ui::Key key);

// F5..F8 on the main screen: stores the change as a dialog Save does
// (settings lock, settings file, reminder line) and shows it on the status
// line, or the reason the file was not written. False for other keys. UI
// thread.
bool ApplyQuickTiming(ui::Key key);

}  // namespace kivo::app
