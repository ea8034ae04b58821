#include <mutex>

#include "config/settings.h"

namespace kivo::config {
namespace {

std::mutex& SettingsMutex() {
  static std::mutex m;
  return m;
}

UserSettings& LiveRecord() {
  static UserSettings record;
  return record;
}

}  // namespace

UserSettings CurrentSettings() {
  std::lock_guard<std::mutex> lock(SettingsMutex());
  return LiveRecord();
}

void UpdateSettings(const std::function<void(UserSettings&)>& edit) {
  std::lock_guard<std::mutex> lock(SettingsMutex());
  edit(LiveRecord());
}

void ReplaceSettings(const UserSettings& settings) {
  std::lock_guard<std::mutex> lock(SettingsMutex());
  LiveRecord() = settings;
}

}  // namespace kivo::config
