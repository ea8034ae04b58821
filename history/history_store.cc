#include "history/history_store.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "base/atomic_file.h"
#include "history/utc_time.h"

namespace kivo::history {
namespace {

// Migration i brings the schema from version i to i + 1.
constexpr const char* kMigrations[] = {
    // 1: the three tables other tools read.
    "CREATE TABLE sessions(id INTEGER PRIMARY KEY, started_at TEXT, seconds REAL, kind TEXT,"
    " character_wpm REAL, effective_wpm REAL, chars_sent INTEGER, char_errors INTEGER,"
    " words_sent INTEGER, words_correct INTEGER);"
    "CREATE TABLE char_stats(session_id INTEGER REFERENCES sessions(id), character TEXT,"
    " sent INTEGER, correct INTEGER);"
    "CREATE TABLE confusions(session_id INTEGER REFERENCES sessions(id), sent TEXT,"
    " copied TEXT, count INTEGER);",
    // 2: indexes for the progress screen, and Koch progress.
    "CREATE INDEX sessions_started_at ON sessions(started_at);"
    "CREATE INDEX char_stats_session ON char_stats(session_id);"
    "CREATE INDEX confusions_session ON confusions(session_id);"
    "CREATE TABLE koch_state(id INTEGER PRIMARY KEY CHECK (id = 1), current_lesson INTEGER);"
    "CREATE TABLE koch_best(lesson INTEGER PRIMARY KEY, best_score INTEGER);",
    // 3: covering indexes, so that the progress queries read only the rows
    // of their period and never the whole table.
    "CREATE INDEX sessions_started_at_seconds ON sessions(started_at, seconds);"
    "CREATE INDEX sessions_copies_started_at ON sessions(started_at, id, chars_sent,"
    " char_errors, character_wpm, effective_wpm) WHERE chars_sent IS NOT NULL;"
    "DROP INDEX IF EXISTS char_stats_session;"
    "CREATE INDEX char_stats_session_counts ON char_stats(session_id, character, sent, correct);",
    // 4: the speed drills: instant-recognition responses, sprint runs and
    // their calls.
    "CREATE TABLE responses(session_id INTEGER REFERENCES sessions(id), character TEXT,"
    " ms INTEGER, correct INTEGER);"
    "CREATE INDEX responses_session ON responses(session_id);"
    "CREATE TABLE sprint_runs(session_id INTEGER PRIMARY KEY REFERENCES sessions(id),"
    " start_wpm INTEGER, step_wpm INTEGER, seed INTEGER, source TEXT, total INTEGER,"
    " top_wpm INTEGER);"
    "CREATE TABLE sprint_calls(session_id INTEGER REFERENCES sessions(id), position INTEGER,"
    " call TEXT, typed TEXT, wpm INTEGER, correct INTEGER, replayed INTEGER, points INTEGER);"
    "CREATE INDEX sprint_calls_session ON sprint_calls(session_id);",
    // 5: pileup runs, their QSOs with the log check, and the form's values.
    "CREATE TABLE pileup_settings(id INTEGER PRIMARY KEY CHECK (id = 1), my_call TEXT,"
    " mode TEXT, minutes INTEGER, seed INTEGER, activity INTEGER, wpm INTEGER,"
    " bandwidth_hz INTEGER, qrn INTEGER, qrm INTEGER, qsb INTEGER, flutter INTEGER,"
    " lids INTEGER);"
    "CREATE TABLE pileup_runs(id INTEGER PRIMARY KEY, started_at TEXT, seconds REAL,"
    " my_call TEXT, mode TEXT, minutes INTEGER, seed INTEGER, activity INTEGER, wpm INTEGER,"
    " bandwidth_hz INTEGER, qrn INTEGER, qrm INTEGER, qsb INTEGER, flutter INTEGER,"
    " lids INTEGER, qsos INTEGER, valid_qsos INTEGER, multipliers INTEGER, score INTEGER);"
    "CREATE TABLE pileup_qsos(run_id INTEGER REFERENCES pileup_runs(id), number INTEGER,"
    " at_seconds REAL, call TEXT, exchange TEXT, sent_serial INTEGER, true_call TEXT,"
    " true_serial INTEGER, verdict TEXT, dupe INTEGER);"
    "CREATE INDEX pileup_qsos_run ON pileup_qsos(run_id);"
    "CREATE INDEX pileup_runs_mode_wpm ON pileup_runs(mode, wpm, score);",
};
static_assert(std::size(kMigrations) == kSchemaVersion);

std::string Dirname(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

std::string UtcNow() { return UtcTimeText(std::time(nullptr)); }

Status HistoryStore::Closed() const {
  return Status::Error("history database " + path_ + " is not open");
}

Status HistoryStore::Open(const std::string& path, StoreOptions options) {
  // Sessions kept from before stay kept: they are written with the next one.
  db_.Close();
  path_ = path;
  options_ = options;
  moved_aside_.clear();
  DbStatus status = OpenFile();
  if (status.corrupt() && !options_.ReadOnly) return MoveAsideAndReopen(status.Message);
  return status.ToStatus();
}

DbStatus HistoryStore::OpenFile() {
  db_.Close();
  migrates_copy_ = false;
  if (!options_.ReadOnly) {
    if (Status made = base::MakeDirectories(Dirname(path_), 0700); !made.ok()) {
      return {SQLITE_CANTOPEN, made.message()};
    }
  }
  DbStatus status = Database::Open(path_, options_.ReadOnly, &db_);
  if (!status.ok()) return status;
  sqlite3_busy_timeout(db_.handle(), options_.BusyTimeoutMs);
  status = db_.Exec("PRAGMA cache_size = -" + std::to_string(options_.CacheKiB));
  if (status.ok() && options_.MaxPageCount > 0) {
    status = db_.Exec("PRAGMA max_page_count = " + std::to_string(options_.MaxPageCount));
  }
  // The version is read before anything writes: switching to WAL rewrites
  // the file's header, which a newer program's file must never see.
  int version = 0;
  if (status.ok()) status = ReadSchemaVersion(db_, &version);
  if (status.ok() && version > kSchemaVersion) {
    status = {SQLITE_ERROR, "history database " + path_ + " has schema version " +
                                std::to_string(version) + ", newer than this program's " +
                                std::to_string(kSchemaVersion)};
  }
  // A reader never writes the file: an older one is read through an
  // up-to-date temporary copy, and the file waits for the full-screen
  // program to bring it up to date.
  if (status.ok() && options_.ReadOnly && version < kSchemaVersion) status = ReadThroughCopy();
  if (status.ok() && !options_.ReadOnly) status = db_.Exec("PRAGMA journal_mode = WAL");
  if (status.ok()) status = Migrate(version);
  if (!status.ok()) db_.Close();
  return status;
}

DbStatus HistoryStore::ReadThroughCopy() {
  // "" is SQLite's private temporary database: a file no other process can
  // open, removed when it closes, with at most the cache size in memory, so
  // that a long history does not have to fit in memory whole.
  Database copy;
  DbStatus status = Database::Open("", false, &copy);
  if (status.ok()) status = copy.Exec("PRAGMA cache_size = -" + std::to_string(options_.CacheKiB));
  if (status.ok()) status = copy.CopyFrom(db_);
  if (!status.ok()) {
    status.Message = "history database " + path_ + ": " + status.Message;
    return status;
  }
  db_ = std::move(copy);
  migrates_copy_ = true;
  return {};
}

DbStatus ReadSchemaVersion(Database& db, int* version) {
  Statement stmt;
  DbStatus status = stmt.Prepare(db, "PRAGMA user_version");
  if (!status.ok()) return status;
  if (stmt.Step(&status)) *version = static_cast<int>(stmt.Int(0));
  return status;
}

DbStatus HistoryStore::Migrate(int version) {
  if (version == kSchemaVersion) return {};
  if (options_.ReadOnly && !migrates_copy_) {
    return {SQLITE_READONLY, "history database " + path_ + " needs an update of its schema"};
  }
  return MigrateSchema(db_, version, kSchemaVersion);
}

DbStatus MigrateSchema(Database& db, int version, int target) {
  for (int v = version; v < target && v < kSchemaVersion; ++v) {
    Transaction tx(db);
    if (!tx.status().ok()) return tx.status();
    // Another program may have brought the schema on meanwhile.
    int now = 0;
    if (DbStatus s = ReadSchemaVersion(db, &now); !s.ok()) return s;
    if (now > v) {
      v = now - 1;
      continue;
    }
    if (DbStatus s = db.Exec(kMigrations[v]); !s.ok()) return s;
    if (DbStatus s = db.Exec("PRAGMA user_version = " + std::to_string(v + 1)); !s.ok()) {
      return s;
    }
    if (DbStatus s = tx.Commit(); !s.ok()) return s;
  }
  return {};
}

Status HistoryStore::MoveAsideAndReopen(const std::string& reason) {
  db_.Close();
  const std::string aside = path_ + ".corrupt-" + FormatUtc(std::time(nullptr), "%Y%m%dT%H%M%SZ");
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    return Status::Error(reason + "; moving it aside failed");
  }
  // The journal files belong to the damaged file; they go with it.
  std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
  std::remove((path_ + "-shm").c_str());
  moved_aside_ = aside;
  DbStatus status = OpenFile();
  if (!status.ok()) return Status::Error(reason + "; moved to " + aside + "; " + status.Message);
  return Status::OK();
}

Status HistoryStore::RecordSession(const SessionRecord& record, int64_t* id) {
  return RecordDrillSession(record, DrillRecord{}, id);
}

Status HistoryStore::RecordDrillSession(const SessionRecord& record, const DrillRecord& drill,
                                        int64_t* id) {
  if (options_.ReadOnly) return Status::Error("history database " + path_ + " is read-only");
  if (path_.empty()) return Closed();
  pending_.push_back({record, drill});
  return WritePending(id);
}

Status HistoryStore::WritePending(int64_t* id) {
  Status result;
  while (!pending_.empty()) {
    int64_t written = 0;
    DbStatus status;
    // A database that was locked or missing at start may be usable now.
    if (!db_.is_open()) status = OpenFile();
    if (status.ok())
      status = WriteSession(pending_.front().Record, pending_.front().Drill, &written);
    if (status.corrupt()) {
      if (Status moved = MoveAsideAndReopen(status.Message); !moved.ok()) {
        pending_.pop_front();
        if (result.ok()) result = moved;
        continue;
      }
      status = WriteSession(pending_.front().Record, pending_.front().Drill, &written);
    }
    // Locked by another program past the busy timeout: everything from here
    // on stays kept for the next try.
    if (status.busy()) return result;
    if (status.ok() && pending_.size() == 1 && id != nullptr) *id = written;
    pending_.pop_front();
    if (!status.ok() && result.ok()) result = status.ToStatus();
  }
  return result;
}

Status HistoryStore::Close() {
  Status result;
  if (!pending_.empty() && !path_.empty() && !options_.ReadOnly) {
    result = WritePending(nullptr);
    if (!pending_.empty()) {
      const size_t lost = pending_.size();
      result = Status::Error(std::to_string(lost) + (lost == 1 ? " session" : " sessions") +
                             " could not be saved: history database " + path_ +
                             " stayed locked by another program");
    }
  }
  pending_.clear();
  if (db_.is_open() && !options_.ReadOnly) {
    // Everything into the database file itself, so that a copy of that one
    // file holds the whole history.
    (void)db_.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  db_.Close();
  return result;
}

DbStatus HistoryStore::WriteSession(const SessionRecord& record, const DrillRecord& drill,
                                    int64_t* id) {
  Transaction tx(db_);
  if (!tx.status().ok()) return tx.status();
  Statement session;
  DbStatus status = session.Prepare(
      db_,
      "INSERT INTO sessions(started_at, seconds, kind, character_wpm, effective_wpm, chars_sent,"
      " char_errors, words_sent, words_correct) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  if (!status.ok()) return status;
  session.Bind(1, record.StartedAt);
  session.Bind(2, record.Seconds);
  session.Bind(3, record.Kind);
  session.Bind(4, record.CharacterWpm);
  session.Bind(5, record.EffectiveWpm);
  if (record.Copy) {
    session.Bind(6, int64_t{record.Copy->CharsSent});
    session.Bind(7, int64_t{record.Copy->CharErrors});
    session.Bind(8, int64_t{record.Copy->WordsSent});
    session.Bind(9, int64_t{record.Copy->WordsCorrect});
  } else {
    for (int i = 6; i <= 9; ++i) session.BindNull(i);
  }
  if (status = session.Run(); !status.ok()) return status;
  const int64_t session_id = db_.LastInsertId();
  if (record.Copy) {
    Statement chars;
    if (status = chars.Prepare(db_,
                               "INSERT INTO char_stats(session_id, character, sent, correct)"
                               " VALUES (?, ?, ?, ?)");
        !status.ok()) {
      return status;
    }
    for (const CharStat& c : record.Copy->Chars) {
      chars.Bind(1, session_id);
      chars.Bind(2, c.Character);
      chars.Bind(3, int64_t{c.Sent});
      chars.Bind(4, int64_t{c.Correct});
      if (status = chars.Run(); !status.ok()) return status;
      chars.Reset();
    }
    Statement confusions;
    if (status = confusions.Prepare(db_,
                                    "INSERT INTO confusions(session_id, sent, copied, count)"
                                    " VALUES (?, ?, ?, ?)");
        !status.ok()) {
      return status;
    }
    for (const ConfusionCount& c : record.Copy->Confusions) {
      confusions.Bind(1, session_id);
      confusions.Bind(2, c.Sent);
      confusions.Bind(3, c.Copied);
      confusions.Bind(4, int64_t{c.Count});
      if (status = confusions.Run(); !status.ok()) return status;
      confusions.Reset();
    }
  }
  if (status = WriteDrillRows(session_id, drill); !status.ok()) return status;
  if (status = tx.Commit(); !status.ok()) return status;
  if (id != nullptr) *id = session_id;
  return {};
}

Status HistoryStore::KochCurrentLesson(int* lesson) {
  *lesson = 1;
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(db_, "SELECT current_lesson FROM koch_state WHERE id = 1");
  if (!status.ok()) return status.ToStatus();
  if (stmt.Step(&status) && !stmt.IsNull(0)) *lesson = static_cast<int>(stmt.Int(0));
  return status.ToStatus();
}

Status HistoryStore::SetKochCurrentLesson(int lesson) {
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status =
      stmt.Prepare(db_,
                   "INSERT INTO koch_state(id, current_lesson) VALUES (1, ?)"
                   " ON CONFLICT(id) DO UPDATE SET current_lesson = excluded.current_lesson");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, int64_t{lesson});
  return stmt.Run().ToStatus();
}

Status HistoryStore::KochBestScore(int lesson, std::optional<int>* best) {
  best->reset();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(db_, "SELECT best_score FROM koch_best WHERE lesson = ?");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, int64_t{lesson});
  if (stmt.Step(&status)) *best = static_cast<int>(stmt.Int(0));
  return status.ToStatus();
}

Status HistoryStore::RecordKochScore(int lesson, int score) {
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status =
      stmt.Prepare(db_,
                   "INSERT INTO koch_best(lesson, best_score) VALUES (?1, ?2) ON CONFLICT(lesson)"
                   " DO UPDATE SET best_score = MAX(best_score, excluded.best_score)");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, int64_t{lesson});
  stmt.Bind(2, int64_t{score});
  return stmt.Run().ToStatus();
}

Status HistoryStore::SchemaVersion(int* version) {
  *version = 0;
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(db_, "PRAGMA user_version");
  if (!status.ok()) return status.ToStatus();
  if (stmt.Step(&status)) *version = static_cast<int>(stmt.Int(0));
  return status.ToStatus();
}

}  // namespace kivo::history
