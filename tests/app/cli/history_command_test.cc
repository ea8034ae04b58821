// "kivo history" on a history file of each older schema: it prints what it
// prints for the same file once brought up to date, and leaves the file as
// it was (its bytes, its time, its version); a file from a newer program is
// refused in one line.
#include "app/cli/history_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "tests/history/testing/older_history.h"

namespace kivo::app::cli {
namespace {

namespace fs = std::filesystem;

struct Output {
  int Status = 0;
  std::string Out;
  std::string Err;
  bool operator==(const Output&) const = default;
};

std::string ReadBack(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

Output RunOn(const HistoryCommandRequest& request, const std::string& path) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Output o;
  o.Status = RunHistory(request, path, out, err);
  o.Out = ReadBack(out);
  o.Err = ReadBack(err);
  return o;
}

std::string Version(const std::string& path) {
  history::Database db;
  EXPECT_TRUE(history::Database::Open(path, true, &db).ok());
  int version = -1;
  EXPECT_TRUE(history::ReadSchemaVersion(db, &version).ok());
  return std::to_string(version);
}

class HistoryCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    char pattern[] = "/tmp/kivo_history_command_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(HistoryCommandTest, AnOlderSchemaPrintsAsTheUpdatedFileAndStaysAsItWas) {
  std::vector<HistoryCommandRequest> requests(4);
  requests[1].Csv = true;
  requests[2].CabrilloRun = 1;
  requests[3].AdifRun = 1;
  for (int version = 0; version < history::kSchemaVersion; ++version) {
    SCOPED_TRACE("schema version " + std::to_string(version));
    const std::string old_file = (root_ / std::to_string(version) / "old.db").string();
    const std::string updated = (root_ / std::to_string(version) / "updated.db").string();
    ASSERT_NO_FATAL_FAILURE(history::testing::WriteHistoryAt(old_file, version));
    fs::copy_file(old_file, updated);
    {
      history::HistoryStore store;
      ASSERT_TRUE(store.Open(updated).ok());
      ASSERT_TRUE(store.Close().ok());
    }
    ASSERT_EQ(Version(updated), std::to_string(history::kSchemaVersion));
    const history::testing::FileState before = history::testing::StateOf(old_file);
    for (size_t i = 0; i < requests.size(); ++i) {
      SCOPED_TRACE("request " + std::to_string(i));
      const Output expected = RunOn(requests[i], updated);
      const Output read = RunOn(requests[i], old_file);
      EXPECT_EQ(read, expected) << read.Err;
      if (i < 2) {
        EXPECT_EQ(read.Status, 0) << read.Err;
        EXPECT_EQ(read.Err, "");
      }
    }
    EXPECT_TRUE(history::testing::StateOf(old_file) == before);
    EXPECT_EQ(Version(old_file), std::to_string(version));
  }
}

// The summary really shows the old file's sessions: this is not two empty
// outputs compared.
TEST_F(HistoryCommandTest, TheSummaryOfAnOlderSchemaShowsItsSessions) {
  const std::string file = (root_ / "old.db").string();
  ASSERT_NO_FATAL_FAILURE(history::testing::WriteHistoryAt(file, 1));
  const Output summary = RunOn({}, file);
  ASSERT_EQ(summary.Status, 0) << summary.Err;
  EXPECT_NE(summary.Out.find("2026-03-03"), std::string::npos) << summary.Out;
  const Output csv = RunOn({.Csv = true}, file);
  ASSERT_EQ(csv.Status, 0) << csv.Err;
  EXPECT_NE(csv.Out.find("2026-03-04T07:15:00Z"), std::string::npos) << csv.Out;
}

TEST_F(HistoryCommandTest, ANewerSchemaIsRefusedInOneLine) {
  const std::string file = (root_ / "newer.db").string();
  {
    history::Database db;
    ASSERT_TRUE(history::Database::Open(file, false, &db).ok());
    ASSERT_TRUE(db.Exec("CREATE TABLE sessions(id INTEGER PRIMARY KEY); PRAGMA user_version = " +
                        std::to_string(history::kSchemaVersion + 1))
                    .ok());
  }
  const history::testing::FileState before = history::testing::StateOf(file);
  const Output o = RunOn({}, file);
  EXPECT_EQ(o.Status, kHistoryFailedStatus);
  EXPECT_EQ(o.Out, "");
  EXPECT_EQ(o.Err, "kivo: cannot read the history " + file + ": history database " + file +
                       " has schema version " + std::to_string(history::kSchemaVersion + 1) +
                       ", newer than this program's " + std::to_string(history::kSchemaVersion) +
                       "\n");
  EXPECT_TRUE(history::testing::StateOf(file) == before);
}

}  // namespace
}  // namespace kivo::app::cli
