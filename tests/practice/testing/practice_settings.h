// Settings for practice tests: a fresh installation's record (Standard
// timing at 20 wpm, repeat limit 3, prosigns off) and variants of it.
#pragma once

#include "config/settings.h"
#include "morse/code_table.h"

namespace kivo::practice::testing {

inline config::UserSettings FreshSettings() {
  config::UserSettings s;
  s.CharacterSpeed = 20;
  s.EffectiveSpeed = 15;
  s.Tone = 600;
  s.UseStandard = true;
  s.IWREnabled = true;
  s.IWRSpeed = 30;
  s.IWRTone = 600;
  s.RepeatLimit = 3;
  return s;
}

inline morse::CodeTables TablesFor(const config::UserSettings& s) {
  return morse::BuildCodeTables(s.UseExtendedPunctuation, s.UseEuropeanChars, s.Playprosigns,
                                s.UseSkip, s.SkipList, s.EuropeanSkipList);
}

}  // namespace kivo::practice::testing
