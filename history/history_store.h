// The practice history: one SQLite file (history_path.h) with the tables
// sessions, char_stats and confusions, read by other tools too, so their
// names and columns never change; plus the Koch lesson progress.
//
// Opening creates the file and its folder when missing, brings the schema up
// to date (PRAGMA user_version, migrations in code), and sets WAL mode and a
// busy timeout. A file that is not a database or is damaged is never
// overwritten: it is renamed to "<name>.corrupt-YYYYMMDDTHHMMSSZ" and a new
// one is started.
//
// Every failure comes back as a Status for the caller to report; nothing
// here throws or stops practice. One store is used by one thread at a time
// (the program's UI thread).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "history/session_record.h"
#include "history/sqlite_db.h"

namespace kivo::history {

// The schema version this code writes.
inline constexpr int kSchemaVersion = 2;

struct StoreOptions {
  int BusyTimeoutMs = 250;
  bool ReadOnly = false;     // for readers such as the summary printer
  int64_t MaxPageCount = 0;  // > 0 caps the file (a test seam for a full disk)
};

class HistoryStore {
 public:
  // Opens the file at `path`. On failure the store stays closed and every
  // later call returns an error.
  Status Open(const std::string& path, StoreOptions options = {});
  bool is_open() const { return db_.is_open(); }
  const std::string& path() const { return path_; }
  // The file the last corrupt database was moved to; "" when none was.
  const std::string& moved_aside() const { return moved_aside_; }

  // Writes one session and its copy rows in one transaction; *id (when not
  // null) receives the session's id. A corrupt file found here is moved aside
  // and the session written to a new one.
  Status RecordSession(const SessionRecord& record, int64_t* id = nullptr);

  // The panels of the progress screen, one query each. `now` is the current
  // UTC time in the form of started_at; days are local days.
  // Per character over the 30 days before now, lowest accuracy first.
  Status CharAccuracyLast30Days(const std::string& now, std::vector<CharAccuracy>* out);
  // The last `count` copy sessions, oldest first.
  Status RecentCopySessions(int count, std::vector<CopySessionPoint>* out);
  // Minutes per local day for the 28 days ending today, oldest first, every
  // day present (0 when nothing was practised).
  Status MinutesPerDay(const std::string& now, std::vector<DayMinutes>* out);
  // Today, this week (from Monday) and all time.
  Status Totals(const std::string& now, PracticeTotals* out);

  // All sessions, oldest first, for the summary and the CSV output.
  struct SessionRow {
    int64_t Id = 0;
    SessionRecord Record;  // copy holds only the four counts
  };
  Status Sessions(std::vector<SessionRow>* out);

  // Koch progress: the current lesson (1 before any is set) and the best
  // character score per lesson.
  Status KochCurrentLesson(int* lesson);
  Status SetKochCurrentLesson(int lesson);
  Status KochBestScore(int lesson, std::optional<int>* best);
  // Keeps the higher of the stored best and `score`.
  Status RecordKochScore(int lesson, int score);

  // The schema version of the open file.
  Status SchemaVersion(int* version);

 private:
  DbStatus OpenFile();
  DbStatus Migrate();
  DbStatus WriteSession(const SessionRecord& record, int64_t* id);
  Status MoveAsideAndReopen(const std::string& reason);
  Status Closed() const;

  std::string path_;
  StoreOptions options_;
  std::string moved_aside_;
  Database db_;
};

// The current UTC time in the form of started_at.
std::string UtcNow();

}  // namespace kivo::history
