// Where the user's files live: the home directory and the platform's usual
// configuration directory. Both read only the environment, afresh at each
// call; any thread.
#pragma once

#include <string>

namespace kivo::config {

// The user's configuration directory: $XDG_CONFIG_HOME when it is set to an
// absolute path, else $HOME/.config on Linux; $HOME/Library/Application
// Support on macOS; %APPDATA% on Windows. Returns "" and sets *error (when
// error is not null) when it cannot be determined.
std::string ConfigDir(std::string* error);

// The user's home directory ($HOME; %USERPROFILE% on Windows). Returns "" and
// sets *error (when not null) when it cannot be determined.
std::string HomeDir(std::string* error);

}  // namespace kivo::config
