// The Audio Impairments dialog (page "impairments"): the four impairment
// levels and the key-click switch. Every choice is valid.
//
// UI thread only.
#pragma once

#include <cstdint>

#include "app/dialogs/impairment_levels.h"

namespace kivo::app {

struct ImpairmentChoice {
  int Static = 0, Fading = 0, ToneDrift = 0, SpeedDrift = 0;  // option indices
  bool KeyClick = false;
};

// Builds the dialog over the open pages, loads it and focuses "Static (QRN)".
void showImpairments();

// Stores the choice into the live settings in one locked edit and writes
// the settings file (result not examined). The synthesis reads the levels
// from its own copy of the settings, so a session running behind the
// dialog hears the change from its next word.
void SaveImpairments(const ImpairmentChoice& choice);

}  // namespace kivo::app
