#include "app/cli/start_file.h"

#include <filesystem>
#include <system_error>

#include "app/session/file_loader.h"
#include "app/shell/app_state.h"
#include "base/file_io.h"
#include "morse/resolve_path.h"

namespace kivo::app::cli {

Status ReadStartFile(const std::string& path, std::string* content) {
  if (Status read = base::ReadWholeFile(path, content); !read.ok()) {
    return Status::Error("cannot read " + read.message());
  }
  return Status::OK();
}

void LoadStartFile(const std::string& path, const std::string& content) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  const fs::path full = ec ? fs::path(path) : absolute;
  State().LoadedFileName = full.filename().string();
  State().LastFileDir = morse::CleanPath(full.parent_path().string());
  LoaderSteps().ShowText(PrepareFileText(content));
}

}  // namespace kivo::app::cli
