// HistoryStore's reading side: the progress panels and the session rows.
//
// Every panel selects its period by started_at (UTC text, which sorts as
// time) through the covering indexes of the schema, so it reads only the
// rows of that period; CROSS JOIN keeps SQLite's planner on that order
// (sessions of the period first, then their rows). The local day and week bounds are turned into
// UTC once per query, never per row.
#include <algorithm>

#include "history/history_store.h"
#include "history/utc_time.h"

namespace kivo::history {
namespace {

// The UTC time of local midnight `days_expr` (a date() expression over ?1).
std::string UtcOfLocal(const std::string& date_expr) {
  return std::string("strftime('") + kUtcTimeFormat + "', " + date_expr + ", 'utc')";
}

const std::string kToday = "date(?1, 'localtime')";
const std::string kTomorrow = "date(?1, 'localtime', '+1 day')";
const std::string kMonday = "date(?1, 'localtime', 'weekday 0', '-6 days')";

constexpr const char* kSessionColumns =
    "SELECT id, started_at, seconds, kind, character_wpm, effective_wpm, chars_sent,"
    " char_errors, words_sent, words_correct FROM sessions";

HistoryStore::SessionRow ReadSessionRow(const Statement& row) {
  HistoryStore::SessionRow r;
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
  return r;
}

}  // namespace

Status HistoryStore::CharAccuracyLast30Days(const std::string& now,
                                            std::vector<CharAccuracy>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(
      db_,
      std::string("SELECT c.character, SUM(c.sent), SUM(c.correct) FROM sessions s"
                  " CROSS JOIN char_stats c ON c.session_id = s.id"
                  " WHERE s.started_at >= strftime('") +
          kUtcTimeFormat +
          "', ?1, '-30 days')"
          " GROUP BY c.character HAVING SUM(c.sent) > 0"
          " ORDER BY CAST(SUM(c.correct) AS REAL) / SUM(c.sent), SUM(c.sent) DESC, c.character");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, now);
  status = ForEachRow(stmt, [out](Statement& row) {
    out->push_back({row.Text(0), static_cast<int>(row.Int(1)), static_cast<int>(row.Int(2))});
  });
  return status.ToStatus();
}

Status HistoryStore::CharAccuracyByWeek(const std::string& character, const std::string& now,
                                        int weeks, std::vector<WeekAccuracy>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  if (weeks <= 0) return Status::OK();
  Statement stmt;
  DbStatus status = stmt.Prepare(
      db_,
      "WITH RECURSIVE weeks(w, n) AS ("
      "  SELECT date(" +
          kMonday +
          ", '-' || ((?3 - 1) * 7) || ' days'), 1"
          "  UNION ALL SELECT date(w, '+7 days'), n + 1 FROM weeks WHERE n < ?3),"
          " per AS (SELECT date(s.started_at, 'localtime', 'weekday 0', '-6 days') AS w,"
          "  SUM(c.sent) AS sent, SUM(c.correct) AS correct FROM sessions s"
          "  CROSS JOIN char_stats c ON c.session_id = s.id"
          "  WHERE s.started_at >= " +
          UtcOfLocal("date(" + kMonday + ", '-' || ((?3 - 1) * 7) || ' days')") +
          "  AND c.character = ?2 GROUP BY 1)"
          " SELECT weeks.w, COALESCE(per.sent, 0), COALESCE(per.correct, 0)"
          " FROM weeks LEFT JOIN per ON per.w = weeks.w ORDER BY weeks.w");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, now);
  stmt.Bind(2, character);
  stmt.Bind(3, int64_t{weeks});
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
      " WHERE chars_sent IS NOT NULL AND chars_sent > 0 ORDER BY started_at DESC, id DESC LIMIT ?");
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
      "  WHERE started_at >= " +
          UtcOfLocal("date(?1, 'localtime', '-27 days')") + "  AND started_at < " +
          UtcOfLocal(kTomorrow) +
          " GROUP BY 1)"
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
  DbStatus status = stmt.Prepare(
      db_,
      "SELECT a.n, a.s, t.n, t.s, w.n, w.s FROM"
      " (SELECT COUNT(*) AS n, TOTAL(seconds) AS s FROM sessions) a,"
      " (SELECT COUNT(*) AS n, TOTAL(seconds) AS s FROM sessions WHERE started_at >= " +
          UtcOfLocal(kToday) + " AND started_at < " + UtcOfLocal(kTomorrow) +
          ") t,"
          " (SELECT COUNT(*) AS n, TOTAL(seconds) AS s FROM sessions WHERE started_at >= " +
          UtcOfLocal(kMonday) + " AND started_at < " + UtcOfLocal(kTomorrow) + ") w");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, now);
  status = ForEachRow(stmt, [out](Statement& row) {
    out->AllTime = {static_cast<int>(row.Int(0)), row.Real(1) / 60.0};
    out->Today = {static_cast<int>(row.Int(2)), row.Real(3) / 60.0};
    out->ThisWeek = {static_cast<int>(row.Int(4)), row.Real(5) / 60.0};
  });
  return status.ToStatus();
}

Status HistoryStore::ForEachSession(const std::function<bool(const SessionRow&)>& row) {
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(db_, std::string(kSessionColumns) + " ORDER BY started_at, id");
  if (!status.ok()) return status.ToStatus();
  while (stmt.Step(&status)) {
    if (!row(ReadSessionRow(stmt))) break;
  }
  return status.ToStatus();
}

Status HistoryStore::Sessions(std::vector<SessionRow>* out) {
  out->clear();
  return ForEachSession([out](const SessionRow& r) {
    out->push_back(r);
    return true;
  });
}

Status HistoryStore::LastSessions(int count, std::vector<SessionRow>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(
      db_, std::string(kSessionColumns) + " ORDER BY started_at DESC, id DESC LIMIT ?");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, int64_t{count});
  status = ForEachRow(stmt, [out](Statement& row) { out->push_back(ReadSessionRow(row)); });
  std::reverse(out->begin(), out->end());
  return status.ToStatus();
}

}  // namespace kivo::history
