// Finding, loading and saving the settings file.

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>

#include "base/atomic_file.h"
#include "base/file_io.h"
#include "base/log.h"
#include "config/config_dir.h"
#include "config/settings.h"
#include "config/settings_bounds.h"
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

namespace {

// Set when the settings file exists but could not be read at start-up: the
// run works on the defaults and never writes over the user's file.
std::mutex& KeptMutex() {
  static std::mutex m;
  return m;
}
std::string& KeptFileReason() {
  static std::string reason;
  return reason;
}

// True when `path` exists in a form the program must not replace: anything
// but "no such file" (a dangling link counts as absent) and a folder (which
// no write can replace anyway).
bool ExistsButUnreadable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  return errno != ENOENT;
}

void BringLoadedValuesIntoRange() {
  std::vector<std::string> changes;
  UpdateSettings([&](UserSettings& s) { changes = BringIntoPlayableRange(&s); });
  for (const std::string& line : changes) log::Line("Settings file: " + line);
}

}  // namespace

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
  const std::string path = getConfigPath();
  {
    std::lock_guard<std::mutex> lock(KeptMutex());
    KeptFileReason().clear();
  }
  base::RemoveStaleTemporaries(path);
  std::string data;
  Status read = base::ReadWholeFile(path, &data);
  if (!read.ok()) {
    ReplaceSettings(DefaultSettings());
    if (ExistsButUnreadable(path)) {
      log::Line("Cannot read the settings file " + read.message() +
                "\nStarting with the default settings; the file is left as it is");
      std::lock_guard<std::mutex> lock(KeptMutex());
      KeptFileReason() = "the settings file could not be read at start-up (" + read.message() +
                         "); it is left as it is";
      return;
    }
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
  BringLoadedValuesIntoRange();
  // A damaged file is left on disk for the user, as the message asks.
  if (tone_fixed && decoded.ok()) (void)SaveConfig();
}

Status SaveConfig() {
  {
    std::lock_guard<std::mutex> lock(KeptMutex());
    if (!KeptFileReason().empty()) return Status::Error(KeptFileReason());
  }
  const std::string path = getConfigPath();
  const std::string dir = std::filesystem::path(path).parent_path().string();
  Status st = base::MakeDirectories(dir, kDirMode);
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
  return base::WriteFileAtomic(path, bytes, kFileMode);
}

}  // namespace kivo::config
