// Finding, loading and saving the settings file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "config/atomic_file.h"
#include "config/config_dir.h"
#include "config/log.h"
#include "config/settings.h"
#include "config/settings_json.h"

namespace kivo::config {
namespace {

constexpr mode_t kFileMode = 0644;
constexpr mode_t kDirMode = 0755;

// Reads the whole file; false when it is missing, unreadable or a folder.
bool readWholeFile(const std::string& path, std::string* data) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  data->clear();
  if (ok && st.st_size > 0) data->reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    data->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

// What a fresh installation starts with; every other field stays zero.
UserSettings defaultSettings() {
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
  std::string data;
  if (!readWholeFile(getConfigPath(), &data)) {
    ReplaceSettings(defaultSettings());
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
