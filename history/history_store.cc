#include "history/history_store.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/atomic_file.h"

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
};
static_assert(std::size(kMigrations) == kSchemaVersion);

std::string Dirname(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string FormatUtc(std::time_t t, const char* format) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, format, &tm);
  return buffer;
}

// Runs a prepared, bound query and calls `row` for each result row.
template <typename RowFn>
DbStatus ForEachRow(Statement& stmt, RowFn row) {
  DbStatus status;
  while (stmt.Step(&status)) row(stmt);
  return status;
}

}  // namespace

std::string UtcNow() { return FormatUtc(std::time(nullptr), "%Y-%m-%dT%H:%M:%SZ"); }

Status HistoryStore::Closed() const {
  return Status::Error("history database " + path_ + " is not open");
}

Status HistoryStore::Open(const std::string& path, StoreOptions options) {
  path_ = path;
  options_ = options;
  moved_aside_.clear();
  DbStatus status = OpenFile();
  if (status.corrupt() && !options_.ReadOnly) return MoveAsideAndReopen(status.Message);
  return status.ToStatus();
}

DbStatus HistoryStore::OpenFile() {
  db_.Close();
  if (!options_.ReadOnly) {
    if (Status made = base::MakeDirectories(Dirname(path_), 0700); !made.ok()) {
      return {SQLITE_CANTOPEN, made.message()};
    }
  }
  DbStatus status = Database::Open(path_, options_.ReadOnly, &db_);
  if (!status.ok()) return status;
  sqlite3_busy_timeout(db_.handle(), options_.BusyTimeoutMs);
  if (options_.MaxPageCount > 0) {
    status = db_.Exec("PRAGMA max_page_count = " + std::to_string(options_.MaxPageCount));
  }
  if (status.ok() && !options_.ReadOnly) status = db_.Exec("PRAGMA journal_mode = WAL");
  if (status.ok()) status = Migrate();
  if (!status.ok()) db_.Close();
  return status;
}

DbStatus HistoryStore::Migrate() {
  int version = 0;
  {
    Statement stmt;
    DbStatus status = stmt.Prepare(db_, "PRAGMA user_version");
    if (!status.ok()) return status;
    if (stmt.Step(&status)) version = static_cast<int>(stmt.Int(0));
    if (!status.ok()) return status;
  }
  if (version > kSchemaVersion) {
    return {SQLITE_ERROR, "history database " + path_ + " has schema version " +
                              std::to_string(version) + ", newer than this program's " +
                              std::to_string(kSchemaVersion)};
  }
  if (version == kSchemaVersion) return {};
  if (options_.ReadOnly) {
    return {SQLITE_READONLY, "history database " + path_ + " needs an update of its schema"};
  }
  for (int v = version; v < kSchemaVersion; ++v) {
    Transaction tx(db_);
    if (!tx.status().ok()) return tx.status();
    if (DbStatus s = db_.Exec(kMigrations[v]); !s.ok()) return s;
    if (DbStatus s = db_.Exec("PRAGMA user_version = " + std::to_string(v + 1)); !s.ok()) {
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
  if (options_.ReadOnly) return Status::Error("history database " + path_ + " is read-only");
  if (!db_.is_open()) {
    // A database that was locked or missing at start may be usable now.
    if (path_.empty()) return Closed();
    if (Status opened = Open(path_, options_); !opened.ok()) return opened;
  }
  DbStatus status = WriteSession(record, id);
  if (status.corrupt()) {
    if (Status moved = MoveAsideAndReopen(status.Message); !moved.ok()) return moved;
    status = WriteSession(record, id);
  }
  return status.ToStatus();
}

DbStatus HistoryStore::WriteSession(const SessionRecord& record, int64_t* id) {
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
    if (status = chars.Prepare(db_, "INSERT INTO char_stats VALUES (?, ?, ?, ?)"); !status.ok()) {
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
    if (status = confusions.Prepare(db_, "INSERT INTO confusions VALUES (?, ?, ?, ?)");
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
  if (status = tx.Commit(); !status.ok()) return status;
  if (id != nullptr) *id = session_id;
  return {};
}

Status HistoryStore::CharAccuracyLast30Days(const std::string& now,
                                            std::vector<CharAccuracy>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(
      db_,
      "SELECT c.character, SUM(c.sent), SUM(c.correct) FROM sessions s"
      " JOIN char_stats c ON c.session_id = s.id"
      " WHERE s.started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?1, '-30 days')"
      " GROUP BY c.character HAVING SUM(c.sent) > 0"
      " ORDER BY CAST(SUM(c.correct) AS REAL) / SUM(c.sent), SUM(c.sent) DESC, c.character");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, now);
  status = ForEachRow(stmt, [out](Statement& row) {
    out->push_back({row.Text(0), static_cast<int>(row.Int(1)), static_cast<int>(row.Int(2))});
  });
  return status.ToStatus();
}

Status HistoryStore::RecentCopySessions(int count, std::vector<CopySessionPoint>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(
      db_,
      "SELECT started_at, chars_sent, char_errors, character_wpm, effective_wpm FROM sessions"
      " WHERE chars_sent IS NOT NULL ORDER BY started_at DESC, id DESC LIMIT ?");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, int64_t{count});
  status = ForEachRow(stmt, [out](Statement& row) {
    const int64_t n = row.Int(1), e = row.Int(2);
    const int percent = n <= 0 ? 0 : static_cast<int>(std::max<int64_t>(0, 100 * (n - e) / n));
    out->push_back({row.Text(0), percent, row.Real(3), row.Real(4)});
  });
  std::reverse(out->begin(), out->end());
  return status.ToStatus();
}

Status HistoryStore::MinutesPerDay(const std::string& now, std::vector<DayMinutes>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(
      db_,
      "WITH RECURSIVE days(d, n) AS ("
      "  SELECT date(?1, 'localtime', '-27 days'), 1"
      "  UNION ALL SELECT date(d, '+1 day'), n + 1 FROM days WHERE n < 28),"
      " per AS (SELECT date(started_at, 'localtime') AS d, SUM(seconds) AS s FROM sessions"
      "  WHERE started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?1, '-29 days') GROUP BY 1)"
      " SELECT days.d, COALESCE(per.s, 0) FROM days LEFT JOIN per ON per.d = days.d"
      " ORDER BY days.d");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, now);
  status = ForEachRow(stmt, [out](Statement& row) {
    out->push_back({row.Text(0), row.Real(1) / 60.0});
  });
  return status.ToStatus();
}

Status HistoryStore::Totals(const std::string& now, PracticeTotals* out) {
  *out = {};
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status =
      stmt.Prepare(db_,
                   "WITH t AS (SELECT seconds, date(started_at, 'localtime') AS d FROM sessions)"
                   " SELECT COUNT(*), COALESCE(SUM(seconds), 0),"
                   "  COALESCE(SUM(d = date(?1, 'localtime')), 0),"
                   "  COALESCE(SUM(CASE WHEN d = date(?1, 'localtime') THEN seconds END), 0),"
                   "  COALESCE(SUM(d >= date(?1, 'localtime', 'weekday 0', '-6 days')), 0),"
                   "  COALESCE(SUM(CASE WHEN d >= date(?1, 'localtime', 'weekday 0', '-6 days')"
                   "   THEN seconds END), 0) FROM t");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, now);
  status = ForEachRow(stmt, [out](Statement& row) {
    out->AllTime = {static_cast<int>(row.Int(0)), row.Real(1) / 60.0};
    out->Today = {static_cast<int>(row.Int(2)), row.Real(3) / 60.0};
    out->ThisWeek = {static_cast<int>(row.Int(4)), row.Real(5) / 60.0};
  });
  return status.ToStatus();
}

Status HistoryStore::Sessions(std::vector<SessionRow>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status =
      stmt.Prepare(db_,
                   "SELECT id, started_at, seconds, kind, character_wpm, effective_wpm, chars_sent,"
                   " char_errors, words_sent, words_correct FROM sessions ORDER BY started_at, id");
  if (!status.ok()) return status.ToStatus();
  status = ForEachRow(stmt, [out](Statement& row) {
    SessionRow r;
    r.Id = row.Int(0);
    r.Record.StartedAt = row.Text(1);
    r.Record.Seconds = row.Real(2);
    r.Record.Kind = row.Text(3);
    r.Record.CharacterWpm = row.Real(4);
    r.Record.EffectiveWpm = row.Real(5);
    if (!row.IsNull(6)) {
      r.Record.Copy = CopyResult{static_cast<int>(row.Int(6)),
                                 static_cast<int>(row.Int(7)),
                                 static_cast<int>(row.Int(8)),
                                 static_cast<int>(row.Int(9)),
                                 {},
                                 {}};
    }
    out->push_back(std::move(r));
  });
  return status.ToStatus();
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
