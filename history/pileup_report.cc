#include "history/pileup_report.h"

#include <cstdio>

#include "pileup/log_export.h"

namespace kivo::history {

std::vector<std::string> PileupBestLines(const std::vector<PileupBest>& best) {
  std::vector<std::string> lines;
  for (const PileupBest& b : best) {
    char line[160];
    std::snprintf(line, sizeof line, "%-13s %3d wpm  score %lld  (%d %s, run %lld, %s)",
                  std::string(pileup::RunModeName(b.Mode)).c_str(), b.Wpm,
                  static_cast<long long>(b.Score), b.Qsos, b.Qsos == 1 ? "QSO" : "QSOs",
                  static_cast<long long>(b.RunId),
                  b.StartedAt.substr(0, 10).c_str());
    lines.push_back(line);
  }
  return lines;
}

Status PrintPileupBest(HistoryStore& store, std::ostream& out) {
  std::vector<PileupBest> best;
  if (Status s = store.PileupBestScores(&best); !s.ok()) return s;
  if (best.empty()) return Status::OK();
  out << "\nPileup best scores\n";
  for (const std::string& line : PileupBestLines(best)) out << "  " << line << "\n";
  if (!out) return Status::Error("cannot write the output");
  return Status::OK();
}

Status PrintPileupLog(HistoryStore& store, int64_t run, PileupLogFormat format,
                      const std::string& version, std::ostream& out) {
  PileupRunRecord record;
  bool found = false;
  if (Status s = store.PileupRun(run, &record, &found); !s.ok()) return s;
  if (!found) return Status::Error("no pileup run " + std::to_string(run));
  pileup::ExportedRun exported;
  exported.Config = record.Config;
  exported.StartedAt = record.StartedAt;
  exported.Score = record.Report.Score;
  exported.Version = version;
  std::vector<pileup::LoggedQso> log;
  for (const pileup::CheckedQso& q : record.Report.Qsos) log.push_back(q.Qso);
  out << (format == PileupLogFormat::Cabrillo ? pileup::CabrilloLog(exported, log)
                                              : pileup::AdifLog(exported, log));
  if (!out) return Status::Error("cannot write the output");
  return Status::OK();
}

}  // namespace kivo::history
