#include "config/config_dir.h"

#include <cstdlib>

namespace kivo::config {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

void SetError(std::string* error, const char* message) {
  if (error != nullptr) *error = message;
}

}  // namespace

std::string HomeDir(std::string* error) {
#ifdef _WIN32
  std::string home = Env("USERPROFILE");
  if (home.empty()) SetError(error, "%USERPROFILE% is not defined");
#else
  std::string home = Env("HOME");
  if (home.empty()) SetError(error, "$HOME is not defined");
#endif
  return home;
}

std::string ConfigDir(std::string* error) {
#if defined(_WIN32)
  std::string dir = Env("APPDATA");
  if (dir.empty()) SetError(error, "%AppData% is not defined");
  return dir;
#elif defined(__APPLE__)
  std::string home = Env("HOME");
  if (home.empty()) {
    SetError(error, "$HOME is not defined");
    return "";
  }
  return home + "/Library/Application Support";
#else
  // A relative $XDG_CONFIG_HOME is invalid and ignored, as the base-directory
  // convention asks.
  std::string xdg = Env("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg;
  std::string home = Env("HOME");
  if (home.empty()) {
    SetError(error, "neither an absolute $XDG_CONFIG_HOME nor $HOME is defined");
    return "";
  }
  return home + "/.config";
#endif
}

}  // namespace kivo::config
