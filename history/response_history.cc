// The recognition drill's answers read back: those of the weak-character
// window, and every answer with its session for the command line's CSV.
#include "history/history_store.h"
#include "history/utc_time.h"

namespace kivo::history {

Status HistoryStore::ResponseAnswersLast30Days(const std::string& now,
                                               std::vector<ResponseRow>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  // The sessions of the window through their started_at index, then their
  // answers through responses_session: the same window as the copy records.
  DbStatus status =
      stmt.Prepare(db_, std::string("SELECT r.character, r.ms, r.correct FROM sessions s"
                                    " CROSS JOIN responses r ON r.session_id = s.id"
                                    " WHERE s.started_at >= strftime('") +
                            kUtcTimeFormat +
                            "', ?1, '-30 days')"
                            " ORDER BY s.started_at, r.rowid");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, now);
  status = ForEachRow(stmt, [out](Statement& row) {
    out->push_back({row.Text(0), static_cast<int>(row.Int(1)), row.Int(2) != 0});
  });
  return status.ToStatus();
}

Status HistoryStore::ForEachResponse(const std::function<bool(const SessionResponse&)>& row) {
  if (!db_.is_open()) return Closed();
  Statement stmt;
  // Sessions in started_at order through their index, then each one's
  // answers through responses_session: the rows come in the wanted order as
  // they are read, with no sort of the whole table.
  DbStatus status = stmt.Prepare(
      db_,
      "SELECT r.session_id, s.started_at, r.character, r.ms, r.correct FROM sessions s"
      " CROSS JOIN responses r ON r.session_id = s.id ORDER BY s.started_at, s.id, r.rowid");
  if (!status.ok()) return status.ToStatus();
  SessionResponse answer;
  while (stmt.Step(&status)) {
    answer.SessionId = stmt.Int(0);
    answer.StartedAt = stmt.Text(1);
    answer.Answer = {stmt.Text(2), static_cast<int>(stmt.Int(3)), stmt.Int(4) != 0};
    if (!row(answer)) return Status::OK();
  }
  return status.ToStatus();
}

}  // namespace kivo::history
