// The settings record and its one live instance.
//
// UserSettings holds every option of the program; its field order is the key
// order of the settings file. The live record is owned by this module and is
// shared between threads: the UI thread writes it (dialog saves, play-time
// accounting) while session, export and audio workers read it. Nobody touches
// it directly:
//   - readers call CurrentSettings(), which returns a consistent copy taken
//     under the lock (cheap: a few strings);
//   - writers call UpdateSettings() with an edit applied under the same lock,
//     or ReplaceSettings() with a whole record.
// The record is zero-valued (0, false, empty) until LoadConfig() fills it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/status.h"

namespace kivo::config {

struct UserSettings {
  int64_t LifetimePlaySeconds = 0;
  bool UseStandard = false;
  bool UseFarnsworth = false;
  bool UseWordsworth = false;
  double CharacterSpeed = 0;
  double EndSpeed = 0;
  double EffectiveSpeed = 0;
  int64_t Tone = 0;
  bool IWREnabled = false;
  double IWRSpeed = 0;
  int64_t IWRTone = 0;
  int64_t NoiseStaticLevel = 0;
  int64_t NoiseFadingLevel = 0;
  int64_t NoiseToneDriftLevel = 0;
  int64_t NoiseSpeedDriftLevel = 0;
  bool NoiseKeyClick = false;
  bool UseWave = false;
  bool Playprosigns = false;
  bool UseExtendedPunctuation = false;
  bool UseEuropeanChars = false;
  std::string EuropeanSkipList;
  bool UseSkip = false;
  std::string SkipList;
  bool RandomOrder = false;
  bool RandomWords = false;
  bool WordBuilder = false;
  std::string WordSeparator;
  bool StartMsg = false;
  std::string StartMsgText;
  bool EndMsg = false;
  std::string EndMsgText;
  int64_t RepeatLimit = 0;
  int64_t StartDelay = 0;

  bool operator==(const UserSettings&) const = default;
};

// A consistent copy of the live record. Any thread.
UserSettings CurrentSettings();

// Applies `edit` to the live record under the settings lock. Any thread; the
// edit must not call back into this module.
void UpdateSettings(const std::function<void(UserSettings&)>& edit);

// Replaces the whole live record. Any thread.
void ReplaceSettings(const UserSettings& settings);

// The full path of the settings file, computed afresh at each call:
// <config dir>/KIVO/kivo_config.json, where <config dir> is $XDG_CONFIG_HOME
// when it is set and absolute, else $HOME/.config on Linux
// ($HOME/Library/Application Support on macOS, %APPDATA% on Windows). When
// no config dir can be found it logs the fallback and uses "." instead (the
// path is then "KIVO/kivo_config.json"). Any thread.
std::string getConfigPath();

// What a fresh installation starts with (20 wpm, Standard, 600 Hz, the word
// list on at 30 wpm and 600 Hz, repeat limit 3); every other field stays
// zero. Any thread.
UserSettings DefaultSettings();

// Fills the live record from the settings file (or the defaults when the
// file is absent) and writes the file back where appropriate: after the
// defaults, and when a cleanly decoded file lacked iwr_tone. A file that
// fails to decode is logged and left on disk; what was decoded is kept.
// A file that exists but cannot be read (mode 000, say) is logged and never
// written during this run: the defaults are used in memory and every
// SaveConfig fails with the reason. Values that cannot be played are
// brought into range (settings_bounds.h), each with a log line, without
// rewriting the file. Temporary files left by a save that was killed are
// removed first. Called once at start-up on the main thread, before the log
// file is open.
void LoadConfig();

// Writes a copy of the live record to the settings file atomically (a
// temporary file in the same folder, flushed, then renamed over the old
// one). Returns the error of the step that failed; failures are logged,
// except the final write/rename whose error is only returned. A file the
// user may not write is not replaced ("write <path>: Permission denied");
// a symbolic link is written through and kept. Any thread.
Status SaveConfig();

// The exact bytes of the settings file for `settings`, or an error when a
// real field is not a number or infinite.
Status SerializeSettings(const UserSettings& settings, std::string* out);

}  // namespace kivo::config
