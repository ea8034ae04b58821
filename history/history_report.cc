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
  return std::string(label) + std::to_string(t.sessions) +
         (t.sessions == 1 ? " session, " : " sessions, ") + Minutes(t.minutes) + "\n";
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
  out << TotalsLine("Today:     ", totals.today) << TotalsLine("This week: ", totals.this_week)
      << TotalsLine("All time:  ", totals.all_time);
  std::vector<HistoryStore::SessionRow> rows;
  if (Status s = store.Sessions(&rows); !s.ok()) return s;
  if (rows.empty()) return Status::OK();
  out << "\nLast sessions:\n";
  const size_t first = rows.size() > last ? rows.size() - last : 0;
  for (size_t i = first; i < rows.size(); ++i) {
    const SessionRecord& r = rows[i].record;
    char line[160];
    std::snprintf(line, sizeof line, "  %-20s %-13s %5.1f/%-5.1f wpm %4d:%02d",
                  r.started_at.c_str(), r.kind.c_str(), r.character_wpm, r.effective_wpm,
                  static_cast<int>(r.seconds) / 60, static_cast<int>(r.seconds) % 60);
    out << line;
    if (r.copy) {
      const CopyResult& c = *r.copy;
      const int chars =
          c.chars_sent > 0 ? std::max(0, 100 * (c.chars_sent - c.char_errors) / c.chars_sent) : 0;
      const int words = c.words_sent > 0 ? 100 * c.words_correct / c.words_sent : 0;
      out << "  characters " << chars << "%  words " << words << "%";
    }
    out << "\n";
  }
  return Status::OK();
}

Status PrintSessionsCsv(HistoryStore& store, std::ostream& out) {
  std::vector<HistoryStore::SessionRow> rows;
  if (Status s = store.Sessions(&rows); !s.ok()) return s;
  out << "id,started_at,seconds,kind,character_wpm,effective_wpm,chars_sent,char_errors,"
         "words_sent,words_correct\r\n";
  for (const HistoryStore::SessionRow& row : rows) {
    const SessionRecord& r = row.record;
    out << row.id << ',' << CsvField(r.started_at) << ',' << log::Real(r.seconds) << ','
        << CsvField(r.kind) << ',' << log::Real(r.character_wpm) << ','
        << log::Real(r.effective_wpm) << ',';
    if (r.copy) {
      out << r.copy->chars_sent << ',' << r.copy->char_errors << ',' << r.copy->words_sent << ','
          << r.copy->words_correct;
    } else {
      out << ",,,";
    }
    out << "\r\n";
  }
  return Status::OK();
}

}  // namespace kivo::history
