// The settings most engine tests and benchmarks start from: Standard timing
// at 20 wpm (character and effective speed alike, no speed ramp), a 600 Hz
// tone, and instant word recognition at 40 wpm on 800 Hz (used only where a
// test switches IWREnabled on). Header only, so the benchmarks can include it
// as well as the tests.
//
// The program-level tests and benchmarks (playback, the training pages, the
// wave dialog, a whole session) start from Plain20 instead: Standard20 with a
// repeat limit of 3, as a new settings file has it, and instant word
// recognition (off) at 30 wpm on 700 Hz, as the status line shows it.
#pragma once

#include "config/settings.h"

namespace kivo::testing {

inline config::UserSettings Standard20() {
  config::UserSettings s;
  s.UseStandard = true;
  s.CharacterSpeed = 20;
  s.EffectiveSpeed = 20;
  s.Tone = 600;
  s.IWRSpeed = 40;
  s.IWRTone = 800;
  return s;
}

inline config::UserSettings Plain20() {
  config::UserSettings s = Standard20();
  s.IWRSpeed = 30;
  s.IWRTone = 700;
  s.RepeatLimit = 3;
  return s;
}

}  // namespace kivo::testing
