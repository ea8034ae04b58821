#include "history/history_report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/log.h"

namespace kivo::history {
namespace {

std::string Minutes(double minutes) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f min", minutes);
  return buffer;
}

std::string TotalsLine(const char* label, const Totals& t) {
  return std::string(label) + std::to_string(t.Sessions) +
         (t.Sessions == 1 ? " session, " : " sessions, ") + Minutes(t.Minutes) + "\n";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

Status PrintSummary(HistoryStore& store, const std::string& now, std::ostream& out, size_t last) {
  PracticeTotals totals;
  if (Status s = store.Totals(now, &totals); !s.ok()) return s;
  out << TotalsLine("Today:     ", totals.Today) << TotalsLine("This week: ", totals.ThisWeek)
      << TotalsLine("All time:  ", totals.AllTime);
  std::vector<HistoryStore::SessionRow> rows;
  if (Status s = store.LastSessions(static_cast<int>(last), &rows); !s.ok()) return s;
  if (rows.empty()) return Status::OK();
  out << "\nLast sessions:\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const SessionRecord& r = rows[i].Record;
    char line[160];
    std::snprintf(line, sizeof line, "  %-20s %-13s %5.1f/%-5.1f wpm %4d:%02d", r.StartedAt.c_str(),
                  r.Kind.c_str(), r.CharacterWpm, r.EffectiveWpm, static_cast<int>(r.Seconds) / 60,
                  static_cast<int>(r.Seconds) % 60);
    out << line;
    if (r.Copy) {
      const CopyResult& c = *r.Copy;
      const int chars =
          c.CharsSent > 0 ? std::max(0, 100 * (c.CharsSent - c.CharErrors) / c.CharsSent) : 0;
      const int words = c.WordsSent > 0 ? 100 * c.WordsCorrect / c.WordsSent : 0;
      out << "  characters " << chars << "%  words " << words << "%";
    }
    out << "\n";
  }
  return PrintSprintBests(store, out);
}

std::string SprintBestLine(const SprintBest& b) {
  char row[96];
  std::snprintf(row, sizeof row, " from %3d wpm: %6d points, top %3d wpm, %d run%s", b.StartWpm,
                b.BestTotal, b.TopWpm, b.Runs, b.Runs == 1 ? "" : "s");
  return row;
}

Status PrintSprintBests(HistoryStore& store, std::ostream& out) {
  std::vector<SprintBest> bests;
  if (Status s = store.SprintBests(&bests); !s.ok()) return s;
  if (bests.empty()) return Status::OK();
  out << "\nCallsign sprint bests:\n";
  for (const SprintBest& b : bests) out << " " << SprintBestLine(b) << "\n";
  return Status::OK();
}

Status PrintSessionsCsv(HistoryStore& store, std::ostream& out) {
  out << "id,started_at,seconds,kind,character_wpm,effective_wpm,chars_sent,char_errors,"
         "words_sent,words_correct\r\n";
  // One row at a time, straight to `out`: memory stays flat however long
  // the history is, and a failed write ends the walk.
  Status status = store.ForEachSession([&out](const HistoryStore::SessionRow& row) {
    const SessionRecord& r = row.Record;
    out << row.Id << ',' << CsvField(r.StartedAt) << ',' << log::Real(r.Seconds) << ','
        << CsvField(r.Kind) << ',' << log::Real(r.CharacterWpm) << ',' << log::Real(r.EffectiveWpm)
        << ',';
    if (r.Copy) {
      out << r.Copy->CharsSent << ',' << r.Copy->CharErrors << ',' << r.Copy->WordsSent << ','
          << r.Copy->WordsCorrect;
    } else {
      out << ",,,";
    }
    out << "\r\n";
    return static_cast<bool>(out);
  });
  if (status.ok() && !out) status = Status::Error("writing the output failed");
  return status;
}

Status PrintResponsesCsv(HistoryStore& store, std::ostream& out) {
  out << "session_id,started_at,character,ms,correct\r\n";
  Status status = store.ForEachResponse([&out](const SessionResponse& r) {
    out << r.SessionId << ',' << CsvField(r.StartedAt) << ',' << CsvField(r.Answer.Character) << ','
        << r.Answer.Ms << ',' << (r.Answer.Correct ? 1 : 0) << "\r\n";
    return static_cast<bool>(out);
  });
  if (status.ok() && !out) status = Status::Error("writing the output failed");
  return status;
}

}  // namespace kivo::history
