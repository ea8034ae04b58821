// "kivo history [--csv [--responses] | --cabrillo RUN | --adif RUN]": the
// practice history as text. Without options a summary (totals for today,
// this week and all time, the last sessions, the best pileup scores per mode
// and speed); with --csv the sessions table as CSV for spreadsheets; with
// --csv --responses the recognition drill's answers as CSV instead (one row
// per answer, joined to the sessions by session_id); with --cabrillo or
// --adif the log of pileup run RUN (the number the summary shows) as a
// Cabrillo or ADIF file. The database at history::HistoryPath() is opened
// read-only and never created or changed: one an older program wrote is
// read through an up-to-date temporary copy (history_store.h), a missing
// one prints an empty summary (or only the CSV header) with exit status 0,
// and one from a newer program is refused. A file that cannot be read gives one line on standard
// error and exit status 1.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "app/cli/subcommand.h"

namespace kivo::app::cli {

// Exit status when the history cannot be read.
inline constexpr int kHistoryFailedStatus = 1;

struct HistoryCommandRequest {
  bool Csv = false;
  bool Responses = false;  // with Csv: the drill's answers instead of the sessions
  // A pileup run's log as a Cabrillo or ADIF file (0: not asked).
  int64_t CabrilloRun = 0;
  int64_t AdifRun = 0;
};

// The history subcommand; `run` runs the parsed request (by default
// RunHistory on the user's history file and the real streams).
Subcommand HistorySubcommand(std::function<int(const HistoryCommandRequest&)> run = nullptr);

// Prints the history at `path` to `out`, failures to `err`. Main thread.
int RunHistory(const HistoryCommandRequest& request, const std::string& path, std::FILE* out,
               std::FILE* err);

}  // namespace kivo::app::cli
