#include "config/file_io.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kivo::config {
namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFileTest, ReadsEveryByte) {
  std::string pattern = (fs::temp_directory_path() / "kivo_read_XXXXXX").string();
  const std::string dir = mkdtemp(pattern.data());
  std::string big(3 * 65536 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  std::ofstream(dir + "/big.txt", std::ios::binary) << big;
  std::string got = "old";
  ASSERT_TRUE(ReadWholeFile(dir + "/big.txt", &got).ok());
  EXPECT_EQ(got, big);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kivo::config
