// Where the practice history lives: $XDG_DATA_HOME/KIVO/kivo_history.db when
// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/KIVO/. Reads the
// environment afresh; any thread. "" and *error set when neither is known.
#pragma once

#include <string>

namespace kivo::history {

std::string HistoryPath(std::string* error);

}  // namespace kivo::history
