#include "morse/iwr_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "morse/code_table.h"
#include "tests/testing/unprivileged.h"

namespace kivo::morse {
namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

std::vector<std::string> Keys(const WordMap& m) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : m) {
    EXPECT_EQ(v, (IWRWord{k, false, 0}));
    keys.push_back(k);
  }
  return keys;
}

void UseTables(bool ext, bool prosigns) {
  PublishCodeTables(BuildCodeTables(ext, false, prosigns, false, "", ""));
}

void WriteFile(const fs::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary) << content;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(IWRDefaultTest, DefaultContentIs248Bytes) {
  EXPECT_EQ(kDefaultIWRContent.size(), 248u);
  EXPECT_EQ(kDefaultIWRContent.back(), '\n');
}

TEST(ParseIWRWordsTest, Cases) {
  struct Case {
    bool Ext, Prosigns;
    const char* Content;
    std::vector<std::string> Keys;
    int Count;
  } cases[] = {
      {false, false, kDefaultIWRContent.data(), {"THE", "AND", "QRZ?"}, 3},
      {false, false, "qsl*", {"QSL", "QSL.", "QSL,", "QSL?", "QSL:"}, 5},
      {false, false, "the # and", {"THE", "AND"}, 2},
      {false, false, "QRZ**", {"QRZ", "QRZ.", "QRZ,", "QRZ?", "QRZ:"}, 5},
      {false, false, "ABCDEFGHIJKLMNOPQRST ABCDEFGHIJKLMNOPQRSTU", {"ABCDEFGHIJKLMNOPQRST"}, 1},
      {false, false, "don't", {"DONT"}, 1},
      {true, false, "don't", {"DON'T"}, 1},
      {false, false, "<AR> k", {"K"}, 1},
      {false, true, "<ar> k", {"<AR>", "K"}, 2},
      {false, false, "  # note\r\n\r\n  cq  \r\nde\r\ncq", {"CQ", "DE"}, 3},  // duplicates count
      {false, false, "\xC3\xA4\xC3\xA4", {}, 0},  // nothing sendable without European letters
      {false, false, "*", {}, 0},
  };
  for (const Case& c : cases) {
    UseTables(c.Ext, c.Prosigns);
    int count = -1;
    WordMap m = ParseIWRWords(c.Content, &count);
    EXPECT_THAT(Keys(m), UnorderedElementsAreArray(c.Keys)) << c.Content;
    EXPECT_EQ(count, c.Count) << c.Content;
  }
}

std::string NumberedWords(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "W" + std::to_string(i) + "\n";
  return s;
}

TEST(ParseIWRWordsTest, TakesAtMost500Entries) {
  UseTables(false, false);
  int count = 0;
  EXPECT_EQ(ParseIWRWords(NumberedWords(600), &count).size(), 500u);
  EXPECT_EQ(count, 500);

  // A starred word met at count 498 adds itself and one variant.
  WordMap m = ParseIWRWords(NumberedWords(498) + "qrz* last", &count);
  EXPECT_EQ(count, 500);
  EXPECT_TRUE(m.count("QRZ"));
  EXPECT_TRUE(m.count("QRZ."));
  EXPECT_FALSE(m.count("QRZ,"));
  EXPECT_FALSE(m.count("LAST"));
}

TEST(ParseIWRWordsTest, ALineLongerThan64KiBEndsTheReading) {
  UseTables(false, false);
  const std::string longest = "A" + std::string(kMaxIWRLineBytes - 2, ' ') + "B";  // 64 KiB
  int count = 0;
  WordMap m = ParseIWRWords("X\n" + longest + "\r\nY\n" + longest + " \nZ\n", &count);
  EXPECT_THAT(Keys(m), UnorderedElementsAreArray({"X", "A", "B", "Y"}));
}

// A scratch working directory with its own configuration directory.
class IWRFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    char tmpl[] = "/tmp/kivo_iwr_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "conf" / "KIVO");
    fs::current_path(root_ / "work");
    setenv("XDG_CONFIG_HOME", (root_ / "conf").c_str(), 1);
    setenv("HOME", root_.c_str(), 1);
    UseTables(false, false);
    old_umask_ = umask(022);
  }
  void TearDown() override {
    umask(old_umask_);
    fs::current_path(old_cwd_);
    fs::remove_all(root_);
  }
  fs::path ConfigCopy() const { return root_ / "conf" / "KIVO" / "kivoIWR.txt"; }

  fs::path old_cwd_, root_;
  mode_t old_umask_ = 0;
};

TEST_F(IWRFileTest, MissingConfigCopyIsCreatedWithTheDefaultAndLoaded) {
  IWRManager manager;
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  EXPECT_EQ(ReadFile(ConfigCopy()), kDefaultIWRContent);
  EXPECT_EQ(fs::status(ConfigCopy()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_THAT(Keys(*manager.Words()), UnorderedElementsAreArray({"THE", "AND", "QRZ?"}));
  EXPECT_EQ(manager.StatusMessage(), "Loaded 3 words from " + ConfigCopy().string());
  EXPECT_FALSE(fs::exists("kivoIWR.txt"));
}

TEST_F(IWRFileTest, WorkingCopyWinsAndTheConfigCopyIsLeftAlone) {
  WriteFile("kivoIWR.txt", "cq\n");
  IWRManager manager;
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  EXPECT_THAT(Keys(*manager.Words()), UnorderedElementsAreArray({"CQ"}));
  EXPECT_EQ(manager.StatusMessage(), "Loaded 1 words from ./kivoIWR.txt");
  EXPECT_FALSE(fs::exists(ConfigCopy()));

  checkIWRFiles();
  EXPECT_FALSE(fs::exists(ConfigCopy()));
}

TEST_F(IWRFileTest, FileReadingFollowsTheLineAndEntryLimits) {
  const std::string too_long = "A" + std::string(kMaxIWRLineBytes - 1, ' ') + "B";  // 64 KiB + 1
  WriteFile(ConfigCopy(), "x\n" + too_long + "\ny\n");
  IWRManager manager;
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  EXPECT_THAT(Keys(*manager.Words()), UnorderedElementsAreArray({"X"}));

  WriteFile(ConfigCopy(), NumberedWords(600));
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  EXPECT_EQ(manager.Words()->size(), 500u);
  EXPECT_EQ(manager.StatusMessage(), "Loaded 500 words from " + ConfigCopy().string());
}

// A FIFO as the working copy once hung start-up in open(); /dev/zero
// behind the name read zeros until the line limit.
TEST_F(IWRFileTest, AWorkingCopyThatIsNoRegularFileIsPassedOver) {
  WriteFile(ConfigCopy(), "cq\n");
  for (const char* target : {"fifo", "/dev/zero"}) {
    SCOPED_TRACE(target);
    fs::remove("kivoIWR.txt");
    if (std::string(target) == "fifo") {
      ASSERT_EQ(::mkfifo("kivoIWR.txt", 0644), 0);
    } else {
      fs::create_symlink(target, "kivoIWR.txt");
    }
    IWRManager manager;
    ASSERT_TRUE(manager.LoadIWRFile().ok());
    EXPECT_THAT(Keys(*manager.Words()), UnorderedElementsAreArray({"CQ"}));
    EXPECT_EQ(manager.StatusMessage(), "Loaded 1 words from " + ConfigCopy().string());
  }
}

TEST_F(IWRFileTest, FailedLoadKeepsThePreviousList) {
  WriteFile(ConfigCopy(), "cq\n");
  IWRManager manager;
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  // The folder disappears: the config copy can be neither read nor written.
  fs::remove_all(root_ / "conf" / "KIVO");
  Status s = manager.LoadIWRFile();
  EXPECT_FALSE(s.ok());
  EXPECT_THAT(s.message(), ::testing::HasSubstr(ConfigCopy().string()));
  EXPECT_EQ(manager.StatusMessage(), "kivoIWR.txt not found and could not be generated");
  EXPECT_THAT(Keys(*manager.Words()), UnorderedElementsAreArray({"CQ"}));
}

TEST_F(IWRFileTest, AnUnreadableListIsNeverReplacedByTheDefault) {
  WriteFile(ConfigCopy(), "mine\n");
  EXPECT_TRUE(kivo::testing::RunUnprivileged({root_.string()}, [&] {
    fs::permissions(ConfigCopy(), fs::perms::owner_write);
    IWRManager manager;
    EXPECT_FALSE(manager.LoadIWRFile().ok());
    fs::permissions(ConfigCopy(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(ConfigCopy()), "mine\n");
  }));
}

TEST_F(IWRFileTest, WithoutAConfigDirectoryTheWorkingCopyErrorIsReturned) {
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  IWRManager manager;
  Status s = manager.LoadIWRFile();
  EXPECT_FALSE(s.ok());
  EXPECT_THAT(s.message(), ::testing::HasSubstr("./kivoIWR.txt"));
}

TEST_F(IWRFileTest, CheckFilesWritesTheDefaultOnlyWhenBothCopiesAreMissing) {
  checkIWRFiles();
  EXPECT_EQ(ReadFile(ConfigCopy()), kDefaultIWRContent);

  WriteFile(ConfigCopy(), "mine\n");
  checkIWRFiles();
  EXPECT_EQ(ReadFile(ConfigCopy()), "mine\n");

  // Temporaries of a killed save go, next to either copy; other files stay.
  const fs::path stale[] = {root_ / "conf" / "KIVO" / ".kivoIWR.txt.2147483646.0.tmp",
                            root_ / "work" / ".kivoIWR.txt.2147483646.1.tmp"};
  for (const fs::path& p : stale) WriteFile(p, "CQ");
  WriteFile(root_ / "work" / ".kivoIWR.txt.bak.tmp", "CQ");
  checkIWRFiles();
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(root_ / "work" / ".kivoIWR.txt.bak.tmp"));

  // The folder is not created here.
  fs::remove_all(root_ / "conf" / "KIVO");
  checkIWRFiles();
  EXPECT_FALSE(fs::exists(root_ / "conf" / "KIVO"));
}

TEST_F(IWRFileTest, IsIWRMatchNeedsTheActiveManagerItsSwitchAndExactBytes) {
  WriteFile("kivoIWR.txt", "the\n");
  IWRManager manager;
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  EXPECT_FALSE(isIWRMatch("THE"));  // no active manager
  ActiveIWRManager.store(&manager);
  EXPECT_FALSE(isIWRMatch("THE"));  // switch off
  manager.IWREnabled = true;
  EXPECT_TRUE(isIWRMatch("THE"));
  EXPECT_FALSE(isIWRMatch("the"));
  manager.IWREnabled = false;  // a listed word, the switch off again
  EXPECT_FALSE(isIWRMatch("THE"));
  ActiveIWRManager.store(nullptr);
}

// A session worker matching words while the editor reloads the list: every
// snapshot it sees is whole (under ThreadSanitizer, also race-free).
TEST_F(IWRFileTest, ReloadWhileAWorkerMatches) {
  WriteFile("kivoIWR.txt", "the and\n");
  IWRManager manager;
  manager.IWREnabled = true;
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  ActiveIWRManager.store(&manager);
  std::thread worker([&] {
    for (int i = 0; i < 5000; ++i) {
      ASSERT_TRUE(isIWRMatch("THE"));
      std::shared_ptr<const WordMap> snapshot = manager.Words();
      size_t n = snapshot->size();
      ASSERT_TRUE(n == 2u || n == 3u);
    }
  });
  for (int i = 0; i < 50; ++i) {
    WriteFile("kivoIWR.txt", i % 2 ? "the and\n" : "the and qrz\n");
    ASSERT_TRUE(manager.LoadIWRFile().ok());
  }
  worker.join();
  ActiveIWRManager.store(nullptr);
}

}  // namespace
}  // namespace kivo::morse
