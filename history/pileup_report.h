// Pileup runs as text: the best scores per mode and speed (for `kivo
// history` and the Progress page) and one run's log as a Cabrillo or ADIF
// file (`kivo history --cabrillo RUN`, `--adif RUN`). The caller's thread.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/status.h"
#include "history/history_store.h"
#include "history/pileup_records.h"

namespace kivo::history {

// One line per mode and speed, best score first within a mode:
// "Pile-up       25 wpm  score 120  (12 QSOs, run 3, 2027-01-01)".
std::vector<std::string> PileupBestLines(const std::vector<PileupBest>& best);

// "Pileup best scores" and its lines, after a blank line; nothing when no
// run is stored.
Status PrintPileupBest(HistoryStore& store, std::ostream& out);

enum class PileupLogFormat { Cabrillo, Adif };

// Writes run `run` in `format`; an error "no pileup run N" when there is
// none. `version` goes into the file's program line.
Status PrintPileupLog(HistoryStore& store, int64_t run, PileupLogFormat format,
                      const std::string& version, std::ostream& out);

}  // namespace kivo::history
