#include "app/cli/start_file.h"

#include <filesystem>
#include <system_error>

#include "app/session/file_loader.h"
#include "app/shell/app_state.h"
#include "morse/resolve_path.h"

namespace kivo::app::cli {

void LoadStartFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  const fs::path full = ec ? fs::path(path) : absolute;
  State().LoadedFileName = full.filename().string();
  State().LastFileDir = morse::CleanPath(full.parent_path().string());
  LoadFileIntoInput(path);
}

}  // namespace kivo::app::cli
