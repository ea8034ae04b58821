// The pileup tables of the practice history (pileup_settings, pileup_runs,
// pileup_qsos): the HistoryStore methods declared under "Pileup runs" in
// history_store.h.
#include <sqlite3.h>

#include "history/history_store.h"
#include "history/sqlite_db.h"

namespace kivo::history {
namespace {

pileup::RunConfig ConfigFrom(Statement& s, int first) {
  pileup::RunConfig c;
  c.MyCall = s.Text(first);
  c.Mode = pileup::RunModeFromKey(s.Text(first + 1)).value_or(pileup::RunMode::PileUp);
  c.Minutes = static_cast<int>(s.Int(first + 2));
  c.Seed = static_cast<uint64_t>(s.Int(first + 3));
  c.Activity = static_cast<int>(s.Int(first + 4));
  c.Wpm = static_cast<int>(s.Int(first + 5));
  c.BandwidthHz = static_cast<int>(s.Int(first + 6));
  c.Qrn = s.Int(first + 7) != 0;
  c.Qrm = s.Int(first + 8) != 0;
  c.Qsb = s.Int(first + 9) != 0;
  c.Flutter = s.Int(first + 10) != 0;
  c.Lids = s.Int(first + 11) != 0;
  return pileup::ClampedConfig(c);
}

void BindConfig(Statement& s, int first, const pileup::RunConfig& c) {
  s.Bind(first, c.MyCall);
  s.Bind(first + 1, pileup::RunModeKey(c.Mode));
  s.Bind(first + 2, int64_t{c.Minutes});
  s.Bind(first + 3, static_cast<int64_t>(c.Seed));
  s.Bind(first + 4, int64_t{c.Activity});
  s.Bind(first + 5, int64_t{c.Wpm});
  s.Bind(first + 6, int64_t{c.BandwidthHz});
  s.Bind(first + 7, int64_t{c.Qrn});
  s.Bind(first + 8, int64_t{c.Qrm});
  s.Bind(first + 9, int64_t{c.Qsb});
  s.Bind(first + 10, int64_t{c.Flutter});
  s.Bind(first + 11, int64_t{c.Lids});
}

constexpr char kConfigColumns[] =
    "my_call, mode, minutes, seed, activity, wpm, bandwidth_hz, qrn, qrm, qsb, flutter, lids";

pileup::Verdict VerdictFromKey(const std::string& key) {
  for (pileup::Verdict v : {pileup::Verdict::Correct, pileup::Verdict::BustedCall,
                            pileup::Verdict::WrongExchange, pileup::Verdict::NotInLog})
    if (pileup::VerdictKey(v) == key) return v;
  return pileup::Verdict::NotInLog;
}

}  // namespace

Status HistoryStore::LoadPileupForm(std::optional<pileup::RunConfig>* out) {
  out->reset();
  if (!db_.is_open()) return Closed();
  Statement s;
  DbStatus status = s.Prepare(
      db_, std::string("SELECT ") + kConfigColumns + " FROM pileup_settings WHERE id = 1");
  if (!status.ok()) return status.ToStatus();
  if (s.Step(&status)) *out = ConfigFrom(s, 0);
  return status.ToStatus();
}

Status HistoryStore::SavePileupForm(const pileup::RunConfig& config) {
  if (!db_.is_open()) return Closed();
  Statement s;
  DbStatus status =
      s.Prepare(db_, std::string("INSERT OR REPLACE INTO pileup_settings(id, ") + kConfigColumns +
                         ") VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  if (!status.ok()) return status.ToStatus();
  BindConfig(s, 1, config);
  return s.Run().ToStatus();
}

Status HistoryStore::RecordPileupRun(const PileupRunRecord& run, int64_t* id) {
  if (!db_.is_open()) return Closed();
  Transaction tx(db_);
  if (!tx.status().ok()) return tx.status().ToStatus();
  Statement s;
  DbStatus status = s.Prepare(
      db_, std::string("INSERT INTO pileup_runs(started_at, seconds, ") + kConfigColumns +
               ", qsos, valid_qsos, multipliers, score) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8,"
               " ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)");
  if (!status.ok()) return status.ToStatus();
  s.Bind(1, run.StartedAt);
  s.Bind(2, run.Seconds);
  BindConfig(s, 3, run.Config);
  s.Bind(15, int64_t{run.Report.Logged});
  s.Bind(16, int64_t{run.Report.Points});
  s.Bind(17, int64_t{run.Report.Multipliers});
  s.Bind(18, run.Report.Score);
  if (status = s.Run(); !status.ok()) return status.ToStatus();
  const int64_t run_id = sqlite3_last_insert_rowid(db_.handle());
  Statement q;
  status = q.Prepare(db_,
                     "INSERT INTO pileup_qsos(run_id, number, at_seconds, call, exchange,"
                     " sent_serial, true_call, true_serial, verdict, dupe)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  if (!status.ok()) return status.ToStatus();
  int64_t number = 0;
  for (const pileup::CheckedQso& c : run.Report.Qsos) {
    q.Reset();
    q.Bind(1, run_id);
    q.Bind(2, ++number);
    q.Bind(3, static_cast<double>(c.Qso.Time) / pileup::kTicksPerSecond);
    q.Bind(4, c.Qso.Call);
    q.Bind(5, c.Qso.Exchange);
    q.Bind(6, int64_t{c.Qso.SentSerial});
    q.Bind(7, c.Qso.TrueCall);
    q.Bind(8, int64_t{c.Qso.TrueSerial});
    q.Bind(9, pileup::VerdictKey(c.Result));
    q.Bind(10, int64_t{c.Dupe});
    if (status = q.Run(); !status.ok()) return status.ToStatus();
  }
  if (status = tx.Commit(); !status.ok()) return status.ToStatus();
  if (id) *id = run_id;
  return Status::OK();
}

Status HistoryStore::PileupBestScores(std::vector<PileupBest>* out) {
  out->clear();
  if (!db_.is_open()) return Closed();
  Statement s;
  // The best run of each mode and speed; of equal scores the earliest.
  DbStatus status = s.Prepare(
      db_,
      "SELECT r.mode, r.wpm, r.score, r.qsos, r.id, r.started_at FROM pileup_runs r"
      " WHERE r.id = (SELECT b.id FROM pileup_runs b WHERE b.mode = r.mode AND b.wpm = r.wpm"
      " ORDER BY b.score DESC, b.id ASC LIMIT 1)"
      " ORDER BY r.mode, r.wpm");
  if (!status.ok()) return status.ToStatus();
  while (s.Step(&status)) {
    PileupBest b;
    b.Mode = pileup::RunModeFromKey(s.Text(0)).value_or(pileup::RunMode::PileUp);
    b.Wpm = static_cast<int>(s.Int(1));
    b.Score = s.Int(2);
    b.Qsos = static_cast<int>(s.Int(3));
    b.RunId = s.Int(4);
    b.StartedAt = s.Text(5);
    out->push_back(std::move(b));
  }
  return status.ToStatus();
}

Status HistoryStore::PileupRun(int64_t id, PileupRunRecord* out, bool* found) {
  *found = false;
  if (!db_.is_open()) return Closed();
  Statement s;
  DbStatus status =
      s.Prepare(db_, std::string("SELECT id, started_at, seconds, ") + kConfigColumns +
                         ", qsos, valid_qsos, multipliers, score FROM pileup_runs WHERE id = ?1");
  if (!status.ok()) return status.ToStatus();
  s.Bind(1, id);
  if (!s.Step(&status)) return status.ToStatus();
  PileupRunRecord r;
  r.Id = s.Int(0);
  r.StartedAt = s.Text(1);
  r.Seconds = s.Real(2);
  r.Config = ConfigFrom(s, 3);
  r.Report.Logged = static_cast<int>(s.Int(15));
  r.Report.Points = static_cast<int>(s.Int(16));
  r.Report.Multipliers = static_cast<int>(s.Int(17));
  r.Report.Score = s.Int(18);
  Statement q;
  status = q.Prepare(db_,
                     "SELECT at_seconds, call, exchange, sent_serial, true_call, true_serial,"
                     " verdict, dupe FROM pileup_qsos WHERE run_id = ?1 ORDER BY number");
  if (!status.ok()) return status.ToStatus();
  q.Bind(1, id);
  while (q.Step(&status)) {
    pileup::CheckedQso c;
    c.Qso.Time = static_cast<pileup::Ticks>(q.Real(0) * pileup::kTicksPerSecond + 0.5);
    c.Qso.Call = q.Text(1);
    c.Qso.Exchange = q.Text(2);
    c.Qso.SentSerial = static_cast<int>(q.Int(3));
    c.Qso.TrueCall = q.Text(4);
    c.Qso.TrueSerial = static_cast<int>(q.Int(5));
    c.Result = VerdictFromKey(q.Text(6));
    c.Dupe = q.Int(7) != 0;
    r.Report.Qsos.push_back(std::move(c));
  }
  if (!status.ok()) return status.ToStatus();
  *out = std::move(r);
  *found = true;
  return Status::OK();
}

}  // namespace kivo::history
