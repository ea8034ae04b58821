#include "base/pending_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_io.h"

namespace kivo::base {
namespace {

namespace fs = std::filesystem;

class PendingFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kivo_pending_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Make(const std::string& name) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << "partial";
    return path;
  }
  fs::path dir_;
};

TEST_F(PendingFilesTest, RemovesWhatIsRegisteredAndNotReleased) {
  const std::string a = Make(".a.tmp"), b = Make(".b.tmp"), c = Make(".c.tmp");
  RegisterPendingFile(a);
  RegisterPendingFile(b);
  ReleasePendingFile(b);
  RemovePendingFiles();
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
  EXPECT_TRUE(fs::exists(c));
  // Forgotten once removed: a file made again under the name stays.
  Make(".a.tmp");
  RemovePendingFiles();
  EXPECT_TRUE(fs::exists(a));
  // The process is ending: no whole-file write starts a new file behind
  // the removal.
  const std::string late = (dir_ / ".late.tmp").string();
  EXPECT_EQ(WriteWholeFile(late, "x").message(), "open " + late + ": Operation canceled");
  EXPECT_FALSE(fs::exists(late));
}

// A child process registers a file, installs the handlers and is sent the
// signal: the file is gone and the child ended by that signal.
TEST_F(PendingFilesTest, ASignalRemovesThemAndEndsTheProcessByThatSignal) {
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    const std::string path = Make(".export.wav.1.1.tmp");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RegisterPendingFile(path);
      RemovePendingFilesOnSignals();
      (void)!write(ready[1], "r", 1);
      for (;;) pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(child, sig);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_FALSE(fs::exists(path));
  }
}

}  // namespace
}  // namespace kivo::base
