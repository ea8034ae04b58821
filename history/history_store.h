// The practice history: one SQLite file (history_path.h) with the tables
// sessions, char_stats and confusions, read by other tools too, so their
// names and columns never change; plus the Koch lesson progress and the
// speed drills' responses, sprint_runs and sprint_calls.
//
// Opening creates the file and its folder when missing, reads the schema
// version before anything is written (a file from a newer program is
// refused and left exactly as it is), brings the schema up to date (PRAGMA
// user_version, migrations in code), and sets WAL mode and a busy timeout.
// A read-only store never writes the file: one of an older schema is copied
// into a private temporary database (SQLite's backup API, one consistent
// snapshot; a file removed when the store closes, at most the cache size in
// memory), brought up to date there and read from the copy, so that "kivo
// history" reads a file that only the full-screen program has yet to bring
// up to date. The copy costs time and temporary disk space in proportion to
// the file, once per open, until the full-screen program has run.
// A file that is not a database or is damaged is never overwritten: it is
// renamed to "<name>.corrupt-YYYYMMDDTHHMMSSZ" and a new one is started.
//
// A session that meets another program's write lock is not lost: it is kept
// in memory and written before the next one, or by Close().
//
// Every failure comes back as a Status for the caller to report; nothing
// here throws or stops practice. One store is used by one thread at a time;
// threads that read at the same time each open a store of their own.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "history/pileup_records.h"
#include "history/session_record.h"
#include "history/sqlite_db.h"

namespace kivo::history {

// The schema version this code writes.
inline constexpr int kSchemaVersion = 5;

struct StoreOptions {
  int BusyTimeoutMs = 250;
  bool ReadOnly = false;     // for readers such as the summary printer (see above)
  int64_t MaxPageCount = 0;  // > 0 caps the file (a test seam for a full disk)
  int CacheKiB = 8192;       // SQLite's page cache; its default thrashes on long histories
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

  // Writes the sessions kept from before, then this one, each with its copy
  // rows in one transaction; *id (when not null) receives this session's
  // id. When another connection holds the write lock past the busy timeout,
  // the session is kept (pending_sessions()) and OK is returned with *id
  // untouched. A corrupt file found here is moved aside and the session
  // written to a new one. Any other failure loses that session only.
  Status RecordSession(const SessionRecord& record, int64_t* id = nullptr);
  // The same for a speed drill's session, with its drill rows in the same
  // transaction (and kept with it while the database is locked).
  Status RecordDrillSession(const SessionRecord& record, const DrillRecord& drill,
                            int64_t* id = nullptr);
  // Sessions kept because the database was locked.
  size_t pending_sessions() const { return pending_.size(); }

  // Writes the kept sessions (waiting the busy timeout once more), moves
  // everything from the write-ahead log into the database file itself, and
  // closes. The error names the sessions finally lost. Safe on a closed
  // store; the store can be opened again afterwards.
  Status Close();

  // The panels of the progress screen, one query each (history_progress.cc).
  // Each reads only the rows of its period through an index, so its time
  // does not grow with the length of the history. `now` is the current UTC
  // time in the form of started_at; days and weeks are local, weeks start
  // on Monday.
  // Per character over the 30 days before now (a session exactly 30 days
  // old included), lowest accuracy first.
  Status CharAccuracyLast30Days(const std::string& now, std::vector<CharAccuracy>* out);
  // One character's accuracy in each of the `weeks` weeks ending with this
  // one, oldest first, every week present (Sent 0 when it was not sent).
  Status CharAccuracyByWeek(const std::string& character, const std::string& now, int weeks,
                            std::vector<WeekAccuracy>* out);
  // The last `count` copy sessions that sent something, oldest first (one
  // stopped before its first character has no score).
  Status RecentCopySessions(int count, std::vector<CopySessionPoint>* out);
  // Minutes per local day for the 28 days ending today, oldest first, every
  // day present (0 when nothing was practised).
  Status MinutesPerDay(const std::string& now, std::vector<DayMinutes>* out);
  // Today, this week (from Monday) and all time.
  Status Totals(const std::string& now, PracticeTotals* out);

  // Sessions for the summary and the CSV output.
  struct SessionRow {
    int64_t Id = 0;
    SessionRecord Record;  // copy holds only the four counts
  };
  // Every session, oldest first, one at a time: memory does not grow with
  // the history. `row` returns false to stop early (then OK is returned).
  Status ForEachSession(const std::function<bool(const SessionRow&)>& row);
  // All sessions, oldest first (small histories and tests).
  Status Sessions(std::vector<SessionRow>* out);
  // The newest `count` sessions, oldest of them first.
  Status LastSessions(int count, std::vector<SessionRow>* out);

  // Koch progress: the current lesson (1 before any is set) and the best
  // character score per lesson.
  Status KochCurrentLesson(int* lesson);
  Status SetKochCurrentLesson(int lesson);
  Status KochBestScore(int lesson, std::optional<int>* best);
  // Keeps the higher of the stored best and `score`.
  Status RecordKochScore(int lesson, int score);

  // The speed drills (drill_history.cc). Responses of the sessions started
  // at or after `since` (a started_at text), oldest first.
  Status ResponsesSince(const std::string& since, std::vector<ResponsePoint>* out);
  // The recognition drill's answers of the 30 days before now (the window
  // of CharAccuracyLast30Days), oldest session first (response_history.cc).
  Status ResponseAnswersLast30Days(const std::string& now, std::vector<ResponseRow>* out);
  // Every answer with its session, in the order of the sessions' CSV
  // (started_at, then session, then as answered), one at a time: memory does
  // not grow with the history. `row` returns false to stop early (then OK).
  Status ForEachResponse(const std::function<bool(const SessionResponse&)>& row);
  // Per sprint start speed, slowest first: the best total, the top speed
  // and the number of runs.
  Status SprintBests(std::vector<SprintBest>* out);
  // The best total of the runs started at `start_wpm`; empty when none.
  Status SprintBestScore(int start_wpm, std::optional<int>* best);

  // The schema version of the open file.
  Status SchemaVersion(int* version);

  // Pileup runs (pileup_history.cc): the form's last values (none before the
  // first save), a whole run with its checked QSOs, the best run per mode and
  // speed, and one run read back (found false when there is no such run).
  Status LoadPileupForm(std::optional<pileup::RunConfig>* out);
  Status SavePileupForm(const pileup::RunConfig& config);
  Status RecordPileupRun(const PileupRunRecord& run, int64_t* id = nullptr);
  Status PileupBestScores(std::vector<PileupBest>* out);
  Status PileupRun(int64_t id, PileupRunRecord* out, bool* found);

 private:
  DbStatus OpenFile();
  // Replaces the read-only connection to an older file by a private
  // temporary copy, which Migrate then brings up to date; the file is only
  // read.
  DbStatus ReadThroughCopy();
  DbStatus Migrate(int version);
  Status WritePending(int64_t* id);
  DbStatus WriteSession(const SessionRecord& record, const DrillRecord& drill, int64_t* id);
  // The drill rows (responses, sprint run and calls) of the session
  // `session_id`, inside WriteSession's transaction.
  DbStatus WriteDrillRows(int64_t session_id, const DrillRecord& drill);
  Status MoveAsideAndReopen(const std::string& reason);
  Status Closed() const;

  std::string path_;
  StoreOptions options_;
  std::string moved_aside_;
  Database db_;
  bool migrates_copy_ = false;  // db_ is ReadThroughCopy's copy
  struct PendingSession {
    SessionRecord Record;
    DrillRecord Drill;
  };
  std::deque<PendingSession> pending_;
};

// The schema version of `db` (PRAGMA user_version; 0 for a new file).
DbStatus ReadSchemaVersion(Database& db, int* version);

// Brings the schema of `db` from `version` to `target` (at most
// kSchemaVersion) with the store's migrations in order, each in a
// transaction of its own; a step another connection has made meanwhile is
// skipped. The store's Open uses it; tests build files of an older schema
// with it.
DbStatus MigrateSchema(Database& db, int version, int target);

// The current UTC time in the form of started_at.
std::string UtcNow();

}  // namespace kivo::history
