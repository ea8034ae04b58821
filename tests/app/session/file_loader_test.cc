#include "app/session/file_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "morse/code_table.h"

namespace kivo::app {
namespace {

namespace fs = std::filesystem;

class FileLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kivo_loader_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    Configure(false, "");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    config::ReplaceSettings(config::UserSettings{});
  }

  void Configure(bool use_skip, const std::string& skip_list) {
    config::UserSettings s;
    s.UseSkip = use_skip;
    s.SkipList = skip_list;
    s.RepeatLimit = 3;
    config::ReplaceSettings(s);
    morse::PublishCodeTables(morse::BuildCodeTables(false, false, false, use_skip, skip_list, ""));
  }

  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // Runs one load with steps that record what reaches the "UI thread".
  std::vector<std::string> Load(const std::string& path, bool loop_ended = false) {
    std::mutex mu;
    std::vector<std::string> events;
    const std::thread::id test_thread = std::this_thread::get_id();
    FileLoadSteps steps;
    steps.PostAndWait = [&](std::function<void()> f) {
      if (loop_ended) return false;
      std::lock_guard<std::mutex> lock(mu);
      f();
      return true;
    };
    steps.StopAudio = [&] { events.push_back("stop"); };
    steps.ShowError = [&](const std::string& m) { events.push_back("error:" + m); };
    steps.ShowText = [&](std::string text) { events.push_back("text:" + text); };
    std::thread worker = StartFileLoader(path, steps);
    EXPECT_NE(worker.get_id(), test_thread);
    worker.join();
    return events;
  }

  std::string dir_;
};

TEST_F(FileLoaderTest, PreparesAMultiLineFile) {
  struct Case {
    const char* Content;
    bool UseSkip;
    const char* SkipList;
    const char* Want;
  };
  const Case cases[] = {
      // The line break becomes one space; the words are in capitals.
      {"cq cq\nde", false, "", "CQ CQ DE"},
      {"cq cq\r\nde\n", false, "", "CQ CQ DE "},
      // Characters without a code are gone; runs of spaces stay.
      {"cq{} cq\n\nde~", false, "", "CQ CQ  DE"},
      {"cq cq\nde", true, "q", "C C DE"},
      {"", false, "", ""},
      {"~~~\n{}", false, "", " "},
  };
  for (const Case& c : cases) {
    Configure(c.UseSkip, c.SkipList);
    const std::string path = Write("book.txt", c.Content);
    EXPECT_EQ(Load(path), (std::vector<std::string>{"stop", std::string("text:") + c.Want}))
        << c.Content;
  }
}

TEST_F(FileLoaderTest, ReadErrorsAreShownAfterTheStop) {
  const std::string missing = dir_ + "/missing.txt";
  EXPECT_EQ(Load(missing),
            (std::vector<std::string>{
                "stop", "error:Error reading file: " + missing + ": No such file or directory"}));
  EXPECT_EQ(Load(dir_), (std::vector<std::string>{
                            "stop", "error:Error reading file: " + dir_ + ": Is a directory"}));
  if (geteuid() != 0) {
    const std::string locked = Write("locked.txt", "cq");
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(Load(locked), (std::vector<std::string>{"stop", "error:Error reading file: " +
                                                                  locked + ": Permission denied"}));
  }
}

// A FIFO picked in the browser once left the loader waiting in open() for
// ever; /dev/zero would have filled memory.
TEST_F(FileLoaderTest, AFileThatIsNotRegularIsRefusedWithAnError) {
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string zero = dir_ + "/zero";
  fs::create_symlink("/dev/zero", zero);
  for (const std::string& path : {fifo, zero}) {
    EXPECT_EQ(Load(path), (std::vector<std::string>{"stop", "error:Error reading file: " + path +
                                                                ": not a regular file"}));
  }
}

TEST_F(FileLoaderTest, EndsQuietlyWhenTheLoopHasEnded) {
  EXPECT_TRUE(Load(Write("a.txt", "cq"), /*loopEnded=*/true).empty());
}

}  // namespace
}  // namespace kivo::app
