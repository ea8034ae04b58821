// The Timing dialog (page "tonespeed"): timing mode, character, end and
// effective speeds, tone, and the word-list switch, speed and tone, checked
// on Save and stored through the settings module.
//
// UI thread only.
#pragma once

#include "app/dialogs/timing_validation.h"

namespace kivo::app {

// Builds the dialog over the open pages, loads it from the settings and
// focuses "Mode". Esc closes it without storing (the global keys).
void showToneSpeed();

// Stores checked values into the live settings in one locked edit, writes
// the settings file (its result is not examined) and refreshes the reminder
// line. A session started behind the dialog copies the settings per word
// under the same lock, so it sees the record before or after, never a mix.
void SaveTimingValues(const TimingValues& values);

}  // namespace kivo::app
