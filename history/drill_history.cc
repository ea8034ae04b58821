// The speed drills' part of the practice history: the rows a drill session
// leaves (responses, sprint_runs, sprint_calls) and the queries of the
// progress page and the command line.
#include "history/history_store.h"

namespace kivo::history {
namespace {

template <typename RowFn>
DbStatus EachRow(Statement& stmt, RowFn row) {
  DbStatus status;
  while (stmt.Step(&status)) row(stmt);
  return status;
}

}  // namespace

DbStatus HistoryStore::WriteDrillRows(int64_t session_id, const DrillRecord& record) {
  DbStatus status;
  if (!record.Responses.empty()) {
    Statement rows;
    status = rows.Prepare(
        db_, "INSERT INTO responses(session_id, character, ms, correct) VALUES (?, ?, ?, ?)");
    if (!status.ok()) return status;
    for (const ResponseRow& r : record.Responses) {
      rows.Bind(1, session_id);
      rows.Bind(2, r.Character);
      rows.Bind(3, int64_t{r.Ms});
      rows.Bind(4, int64_t{r.Correct ? 1 : 0});
      if (status = rows.Run(); !status.ok()) return status;
      rows.Reset();
    }
  }
  if (record.Sprint) {
    const SprintRunRecord& run = *record.Sprint;
    Statement head;
    status = head.Prepare(db_,
                          "INSERT INTO sprint_runs(session_id, start_wpm, step_wpm, seed, source,"
                          " total, top_wpm) VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!status.ok()) return status;
    head.Bind(1, session_id);
    head.Bind(2, int64_t{run.StartWpm});
    head.Bind(3, int64_t{run.StepWpm});
    head.Bind(4, run.Seed);
    head.Bind(5, run.Source);
    head.Bind(6, int64_t{run.Total});
    head.Bind(7, int64_t{run.TopWpm});
    if (status = head.Run(); !status.ok()) return status;
    Statement calls;
    status = calls.Prepare(db_,
                           "INSERT INTO sprint_calls(session_id, position, call, typed, wpm,"
                           " correct, replayed, points) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    if (!status.ok()) return status;
    int64_t position = 0;
    for (const SprintCallRow& c : run.Calls) {
      calls.Bind(1, session_id);
      calls.Bind(2, ++position);
      calls.Bind(3, c.Call);
      calls.Bind(4, c.Typed);
      calls.Bind(5, int64_t{c.Wpm});
      calls.Bind(6, int64_t{c.Correct ? 1 : 0});
      calls.Bind(7, int64_t{c.Replayed ? 1 : 0});
      calls.Bind(8, int64_t{c.Points});
      if (status = calls.Run(); !status.ok()) return status;
      calls.Reset();
    }
  }
  return status;
}

Status HistoryStore::ResponsesSince(const std::string& since, std::vector<ResponsePoint>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(
      db_,
      "SELECT responses.character, sessions.started_at, responses.ms FROM responses"
      " JOIN sessions ON sessions.id = responses.session_id WHERE sessions.started_at >= ?"
      " ORDER BY sessions.started_at, responses.rowid");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, since);
  status = EachRow(stmt, [out](Statement& row) {
    out->push_back({row.Text(0), row.Text(1), static_cast<int>(row.Int(2))});
  });
  return status.ToStatus();
}

Status HistoryStore::SprintBests(std::vector<SprintBest>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(db_,
                                 "SELECT start_wpm, MAX(total), MAX(top_wpm), COUNT(*) FROM"
                                 " sprint_runs GROUP BY start_wpm ORDER BY start_wpm");
  if (!status.ok()) return status.ToStatus();
  status = EachRow(stmt, [out](Statement& row) {
    out->push_back({static_cast<int>(row.Int(0)), static_cast<int>(row.Int(1)),
                    static_cast<int>(row.Int(2)), static_cast<int>(row.Int(3))});
  });
  return status.ToStatus();
}

Status HistoryStore::SprintBestScore(int start_wpm, std::optional<int>* best) {
  best->reset();
  if (!db_.is_open()) return Closed();
  Statement stmt;
  DbStatus status = stmt.Prepare(db_, "SELECT MAX(total) FROM sprint_runs WHERE start_wpm = ?");
  if (!status.ok()) return status.ToStatus();
  stmt.Bind(1, int64_t{start_wpm});
  status = EachRow(stmt, [best](Statement& row) {
    if (!row.IsNull(0)) *best = static_cast<int>(row.Int(0));
  });
  return status.ToStatus();
}

}  // namespace kivo::history
