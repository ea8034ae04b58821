// The program's practice history: one store, opened on first use at
// history::HistoryPath(). A failure (locked, corrupt, read-only, full disk)
// never stops practice: every failure is logged with its reason, and the
// first one of the run also goes to the status line. UI thread only.
#pragma once

#include <string>

#include "base/status.h"
#include "history/history_store.h"

namespace kivo::app {

// Writes one finished session; the failure, if any, is reported as above
// and returned. A session that meets another program's lock is kept (and
// logged), not reported: it is written with the next one or at exit.
Status RecordInHistory(const history::SessionRecord& record);

// At exit: writes the kept sessions, moves the write-ahead log into the
// database file and closes it. The error (logged too) names the sessions
// finally lost; the caller tells the user once the screen is gone.
Status CloseHistory();

// The same for a speed drill's session and its drill rows.
Status RecordDrillInHistory(const history::SessionRecord& record,
                            const history::DrillRecord& drill);

// The open store, or nullptr (the failure reported as above).
history::HistoryStore* HistoryForReading();

// The open store, or nullptr, without reporting a failure: for what the
// training page only shows (the Koch lesson), so that the one report is
// left for a session that could not be saved.
history::HistoryStore* HistoryForShowing();

// The file of the program's history (history::HistoryPath()), "" when there
// is no place for one; for workers that read it with a store of their own.
std::string HistoryFilePath();

// The status-line note of the first failure ("" while there was none).
const std::string& HistoryNotice();

// Forgets the store and the reported failure, so the next use opens the
// file afresh. Tests only.
void ResetHistoryForTesting();

}  // namespace kivo::app
