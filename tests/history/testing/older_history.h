// A history file as an older program left it: the schema of `version` (the
// store's migrations up to it), rows in every table that version has, WAL
// mode as the program sets it, everything checkpointed into the file, and
// the file's time set well into the past, so that any write shows. Header
// only: the history tests and the command tests both build these.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "history/history_store.h"
#include "history/sqlite_db.h"

namespace kivo::history::testing {

inline void WriteHistoryAt(const std::string& path, int version) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    Database db;
    ASSERT_TRUE(Database::Open(path, false, &db).ok());
    ASSERT_TRUE(db.Exec("PRAGMA journal_mode = WAL").ok());
    ASSERT_TRUE(MigrateSchema(db, 0, version).ok());
    if (version >= 1) {
      ASSERT_TRUE(
          db.Exec("INSERT INTO sessions(id, started_at, seconds, kind, character_wpm,"
                  " effective_wpm, chars_sent, char_errors, words_sent, words_correct) VALUES"
                  " (1, '2026-03-02T10:00:00Z', 300, 'play', 20, 15, NULL, NULL, NULL, NULL),"
                  " (2, '2026-03-03T18:30:00Z', 120.5, 'koch', 25, 18, 40, 3, 8, 6),"
                  " (3, '2026-03-04T07:15:00Z', 60, 'words', 22, 22, 30, 0, 6, 6);"
                  "INSERT INTO char_stats(session_id, character, sent, correct) VALUES"
                  " (2, 'K', 20, 19), (2, 'M', 20, 18), (3, 'E', 30, 30);"
                  "INSERT INTO confusions(session_id, sent, copied, count) VALUES"
                  " (2, 'M', 'K', 2);")
              .ok());
    }
    if (version >= 2) {
      ASSERT_TRUE(db.Exec("INSERT INTO koch_state(id, current_lesson) VALUES (1, 3);"
                          "INSERT INTO koch_best(lesson, best_score) VALUES (2, 95), (3, 81);")
                      .ok());
    }
    if (version >= 4) {
      ASSERT_TRUE(
          db.Exec("INSERT INTO sessions(id, started_at, seconds, kind, character_wpm,"
                  " effective_wpm, chars_sent, char_errors, words_sent, words_correct) VALUES"
                  " (4, '2026-03-05T20:00:00Z', 90, 'sprint', 30, 30, NULL, NULL, NULL, NULL);"
                  "INSERT INTO sprint_runs(session_id, start_wpm, step_wpm, seed, source, total,"
                  " top_wpm) VALUES (4, 25, 2, 7, 'callsigns', 412, 37);"
                  "INSERT INTO sprint_calls(session_id, position, call, typed, wpm, correct,"
                  " replayed, points) VALUES (4, 1, 'DL1ABC', 'DL1ABC', 25, 1, 0, 25);"
                  "INSERT INTO responses(session_id, character, ms, correct) VALUES"
                  " (4, 'K', 410, 1);")
              .ok());
    }
    ASSERT_TRUE(db.Exec("PRAGMA wal_checkpoint(TRUNCATE)").ok());
  }
  // The last connection has gone: the file holds everything.
  const timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
}

// The whole content of the file and its modification time, to compare.
struct FileState {
  std::string Bytes;
  int64_t ModifiedNs = 0;
  bool operator==(const FileState&) const = default;
};

inline FileState StateOf(const std::string& path) {
  FileState state;
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  state.Bytes = s.str();
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    state.ModifiedNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  }
  return state;
}

}  // namespace kivo::history::testing
