#include "tests/history/testing/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kivo::history::testing {

TempDir::TempDir() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/kivo_history_XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace kivo::history::testing
