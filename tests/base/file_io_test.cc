#include "base/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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
  ASSERT_TRUE(base::ReadWholeFile(dir + "/big.txt", &got).ok());
  EXPECT_EQ(got, big);
  fs::remove_all(dir);
}

class OddFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kivo_odd_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// Each of these once hung the caller (a FIFO with no writer blocks open(),
// /dev/zero never ends) or read nonsense; all are refused after opening.
TEST_F(OddFileTest, OnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo((dir_ + "/fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir_ + "/zero");
  fs::create_symlink("/dev/null", dir_ + "/null");
  fs::create_symlink(dir_ + "/fifo", dir_ + "/to_fifo");
  fs::create_directory(dir_ + "/folder");
  const struct {
    const char* Name;
    const char* Reason;
  } cases[] = {
      {"fifo", "not a regular file"}, {"zero", "not a regular file"},
      {"null", "not a regular file"}, {"to_fifo", "not a regular file"},
      {"folder", "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir_ + "/" + c.Name;
    std::string got = "old";
    Status read = base::ReadWholeFile(path, &got);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.message(), path + ": " + c.Reason);
    EXPECT_EQ(got, "");
    int fd = 7;
    EXPECT_FALSE(base::OpenRegularFile(path, &fd).ok());
    EXPECT_EQ(fd, -1);
  }
}

TEST_F(OddFileTest, ARegularFileThroughALinkIsReadAndBlocksNormally) {
  std::ofstream(dir_ + "/plain.txt") << "cq cq";
  fs::create_symlink(dir_ + "/plain.txt", dir_ + "/link");
  std::string got;
  ASSERT_TRUE(base::ReadWholeFile(dir_ + "/link", &got).ok());
  EXPECT_EQ(got, "cq cq");
  int fd = -1;
  ASSERT_TRUE(base::OpenRegularFile(dir_ + "/link", &fd).ok());
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  ::close(fd);
}

TEST_F(OddFileTest, AFileOverTheLimitIsRefused) {
  std::ofstream(dir_ + "/ten.txt") << "0123456789";
  std::string got = "old";
  EXPECT_TRUE(base::ReadWholeFile(dir_ + "/ten.txt", &got, 10).ok());
  EXPECT_EQ(got, "0123456789");
  Status read = base::ReadWholeFile(dir_ + "/ten.txt", &got, 9);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.message(), dir_ + "/ten.txt: file too large (over 9 bytes)");
  EXPECT_EQ(got, "");
}

}  // namespace
}  // namespace kivo::config
