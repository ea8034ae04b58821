// Finding, loading and saving the settings file.

#include <sys/stat.h>

#include <filesystem>

#include "config/atomic_file.h"
#include "config/config_dir.h"
#include "config/file_io.h"
#include "config/log.h"
#include "config/settings.h"
#include "config/settings_json.h"

namespace kivo::config {
namespace {

constexpr mode_t kFileMode = 0644;
constexpr mode_t kDirMode = 0755;

}  // namespace

UserSettings DefaultSettings() {
  UserSettings s;
  s.CharacterSpeed = 20;
  s.EffectiveSpeed = 15;
  s.Tone = 600;
  s.UseStandard = true;
  s.UseFarnsworth = false;
  s.UseWordsworth = false;
  s.UseExtendedPunctuation = false;
  s.UseEuropeanChars = false;
  s.UseSkip = false;
  s.SkipList.clear();
  s.IWREnabled = true;
  s.IWRSpeed = 30;
  s.IWRTone = 600;
  s.WordBuilder = false;
  s.RandomOrder = false;
  s.RandomWords = false;
  s.RepeatLimit = 3;
  s.StartDelay = 0;
  return s;
}

std::string getConfigPath() {
  std::string error;
  std::string dir = ConfigDir(&error);
  if (dir.empty()) {
    log::Line("Could not find OS config dir, falling back to local: " + error);
    dir.assign(1, '.');  // the working directory
  }
  return (std::filesystem::path(dir) / "KIVO" / "kivo_config.json").lexically_normal().string();
}

void LoadConfig() {
  std::string data;
  if (!ReadWholeFile(getConfigPath(), &data).ok()) {
    ReplaceSettings(DefaultSettings());
    (void)SaveConfig();
    return;
  }

  Status decoded;
  bool tone_fixed = false;
  UpdateSettings([&](UserSettings& s) {
    decoded = DecodeSettings(data, &s);
    if (s.IWRTone == 0) {
      s.IWRTone = 600;
      tone_fixed = true;
    }
  });
  if (!decoded.ok()) {
    log::Line("Error parsing config file: " + decoded.message() +
              "\nRemove the file and start KIVO again");
  }
  // A damaged file is left on disk for the user, as the message asks.
  if (tone_fixed && decoded.ok()) (void)SaveConfig();
}

Status SaveConfig() {
  const std::string path = getConfigPath();
  const std::string dir = std::filesystem::path(path).parent_path().string();
  Status st = MakeDirectories(dir, kDirMode);
  if (!st.ok()) {
    log::Line("Fatal error creating config directory: " + st.message());
    return st;
  }
  std::string bytes;
  st = SerializeSettings(CurrentSettings(), &bytes);
  if (!st.ok()) {
    log::Line("Error marshaling JSON: " + st.message());
    return st;
  }
  return WriteFileAtomic(path, bytes, kFileMode);
}

}  // namespace kivo::config
