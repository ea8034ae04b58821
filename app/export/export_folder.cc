#include "app/export/export_folder.h"

#include <filesystem>
#include <system_error>

#include "base/atomic_file.h"
#include "morse/resolve_path.h"

namespace kivo::app {

Status MakeFolders(const std::string& folder) {
  return base::MakeDirectories(morse::CleanPath(folder), 0755);
}

std::string AbsoluteFolder(const std::string& folder) {
  return AbsoluteLiteralFolder(morse::ResolvePath(folder));
}

std::string AbsoluteLiteralFolder(const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  return ec ? folder : morse::CleanPath(absolute.string());
}

}  // namespace kivo::app
