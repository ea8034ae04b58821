// The text forms of the history for the command line: a summary (totals and
// the last sessions), the sessions table as CSV and the recognition drill's
// answers as CSV. Plain functions writing
// to a stream; the store must be open. Errors of the store come back as the
// Status; what was written before stays written.
#pragma once

#include <ostream>
#include <string>

#include "base/status.h"
#include "history/history_store.h"

namespace kivo::history {

// Totals for today, this week and all time, then up to `last` sessions,
// newest last. Reads only those rows and the totals' aggregates. `now` as for HistoryStore's
// queries.
Status PrintSummary(HistoryStore& store, const std::string& now, std::ostream& out,
                    size_t last = 10);

// The callsign sprint's bests, one line per start speed after the heading
// "Callsign sprint bests:"; nothing when no sprint was run. Called by
// PrintSummary after the last sessions.
Status PrintSprintBests(HistoryStore& store, std::ostream& out);

// One start speed's line: " from  20 wpm:   1234 points, top  27 wpm, 3 runs".
std::string SprintBestLine(const SprintBest& best);

// Every session as one CSV line after a header line of the column names;
// NULL columns are empty fields. RFC 4180 quoting. Rows are written as
// they are read (memory does not grow with the history); a failing `out`
// stops the walk with an error.
Status PrintSessionsCsv(HistoryStore& store, std::ostream& out);

// Every answer of the recognition drill as one CSV line after the header
// "session_id,started_at,character,ms,correct" (correct is 1 or 0;
// session_id is the id column of PrintSessionsCsv, so the two join).
// Quoting, streaming and errors as PrintSessionsCsv.
Status PrintResponsesCsv(HistoryStore& store, std::ostream& out);

}  // namespace kivo::history
