#include "history/history_path.h"

#include <cstdlib>
#include <string_view>

namespace kivo::history {

std::string HistoryPath(std::string* error) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return std::string(data) + "/KIVO/kivo_history.db";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/KIVO/kivo_history.db";
  }
  if (error != nullptr) *error = "neither XDG_DATA_HOME nor HOME is set";
  return "";
}

}  // namespace kivo::history
