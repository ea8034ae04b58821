#include "app/dialogs/iwr_tidy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "morse/iwr_manager.h"
#include "tests/app/scratch_workspace.h"
#include "tests/testing/unprivileged.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;

TEST(IWRTidyTest, SaveTidiesWordLinesOnly) {
  struct Case {
    const char* Name;
    std::string Text;
    std::string Saved;
  };
  const Case cases[] = {
      {"default file", std::string(morse::kDefaultIWRContent),
       "# Add IWR words, one per line.\n"
       "# Lines beginning with # are ignored.\n"
       "# Words ending with * (i.e. QRZ*) match: QRZ QRZ? QRZ. QRZ, QRZ:\n"
       "# To edit, use cursor keys, Backspace, Insert/Delete; Hit Tab to access buttons.\n"
       "# words start below\n"
       "THE\n"
       "AND\n"
       "QRZ?\n"},
      {"blanks around and between words", "  qrz*   73 \t", "QRZ* 73"},
      {"a line of stars and blanks is dropped", "the\n * \nand", "THE\nAND"},
      {"comment and blank lines byte for byte", "#note\r\n\r\n  # x  \n\n \t\nabc\r\n",
       "#note\r\n\r\n  # x  \n\n \t\nABC\n"},
      {"one star removed, upper-cased", "a** äö* élan", "A** ÄÖ* ÉLAN"},
      {"no final line feed", "x", "X"},
      {"empty", "", ""},
      {"dropped first line", "*\nqrz", "QRZ"},
  };
  for (const Case& c : cases) EXPECT_EQ(TidyIWRText(c.Text), c.Saved) << c.Name;
}

// Runs each test in a fresh working directory with its own configuration
// directory, restoring both afterwards.
class IWRFileTest : public testing::ScratchWorkspaceTest {
 protected:
  void SetUp() override {
    ScratchWorkspaceTest::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(root_ / "config" / "KIVO");
  }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(IWRFileTest, WorkingCopyWinsOverTheConfigurationCopy) {
  Write(root_ / "config/KIVO/kivoIWR.txt", "cfg\n");
  Write("kivoIWR.txt", "work\n");
  std::string path = ChooseIWREditPath();
  EXPECT_EQ(path, "kivoIWR.txt");
  EXPECT_EQ(ReadIWRForEdit(path), "work\n");
  ASSERT_TRUE(WriteIWRFile(path, TidyIWRText(ReadIWRForEdit(path))).ok());
  EXPECT_EQ(Read("kivoIWR.txt"), "WORK\n");
  EXPECT_EQ(Read(root_ / "config/KIVO/kivoIWR.txt"), "cfg\n");
}

TEST_F(IWRFileTest, ConfigurationCopyWithoutAWorkingCopy) {
  Write(root_ / "config/KIVO/kivoIWR.txt", "cfg\n");
  std::string path = ChooseIWREditPath();
  EXPECT_EQ(path, (root_ / "config/KIVO/kivoIWR.txt").string());
  EXPECT_EQ(ReadIWRForEdit(path), "cfg\n");
}

TEST_F(IWRFileTest, MissingFileShowsTheErrorLineAndSaveCreatesIt) {
  std::string path = ChooseIWREditPath();
  std::string text = ReadIWRForEdit(path);
  EXPECT_EQ(text, "# Error loading IWR file or file not found.\n");
  ASSERT_TRUE(WriteIWRFile(path, TidyIWRText(text + "cq")).ok());
  EXPECT_EQ(Read(path), "# Error loading IWR file or file not found.\nCQ");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(
      st.st_mode & 0777, 0644u & ~[] {
        mode_t m = umask(0);
        umask(m);
        return m;
      }());
}

TEST_F(IWRFileTest, AFolderIsNotReadable) {
  fs::create_directories("kivoIWR.txt");
  EXPECT_EQ(ChooseIWREditPath(), "kivoIWR.txt");
  EXPECT_EQ(ReadIWRForEdit("kivoIWR.txt"), "# Error loading IWR file or file not found.\n");
}

TEST_F(IWRFileTest, SaveNeverReplacesAListTheUserProtected) {
  const std::string path = (root_ / "config/KIVO/kivoIWR.txt").string();
  Write(path, "mine\n");
  EXPECT_TRUE(kivo::testing::RunUnprivileged({root_.string()}, [&] {
    ::chmod(path.c_str(), 0200);  // unreadable: the editor showed the error line
    ASSERT_EQ(ReadIWRForEdit(path), "# Error loading IWR file or file not found.\n");
    Status st = WriteIWRFile(path, "# Error loading IWR file or file not found.\nCQ");
    EXPECT_EQ(st.message(), path + ": Permission denied; the file is left as it is");
    ::chmod(path.c_str(), 0444);  // read-only
    st = WriteIWRFile(path, "CQ");
    EXPECT_EQ(st.message(), "write " + path + ": Permission denied");
    EXPECT_EQ(Read(path), "mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "config/KIVO"), {}), 1);
  }));
}

TEST_F(IWRFileTest, SaveWritesThroughASymbolicLink) {
  fs::create_directories(root_ / "lists");
  fs::create_symlink(root_ / "lists/words.txt", "kivoIWR.txt");  // dangling
  ASSERT_TRUE(WriteIWRFile("kivoIWR.txt", "CQ").ok());
  EXPECT_TRUE(fs::is_symlink("kivoIWR.txt"));
  EXPECT_EQ(Read(root_ / "lists/words.txt"), "CQ");
}

// /dev/zero once filled memory with the editor frozen; a FIFO hung it.
TEST_F(IWRFileTest, NoRegularFileOrAnOversizedOneShowsTheErrorLine) {
  fs::create_symlink("/dev/zero", "zero");
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  Write("huge", std::string(kMaxIWREditBytes + 1, 'a'));
  for (const char* path : {"zero", "fifo", "huge"}) {
    EXPECT_EQ(ReadIWRForEdit(path), "# Error loading IWR file or file not found.\n") << path;
  }
}

}  // namespace
}  // namespace kivo::app
