#include "app/training/pileup_history.h"

#include "app/training/history_access.h"
#include "base/log.h"
#include "history/history_store.h"

namespace kivo::app {

pileup::RunConfig LoadPileupForm() {
  std::optional<pileup::RunConfig> stored;
  if (history::HistoryStore* store = HistoryForShowing()) {
    if (Status s = store->LoadPileupForm(&stored); !s.ok())
      log::Line("Could not read the pileup form: " + s.message());
  }
  return stored.value_or(pileup::RunConfig{});
}

void SavePileupForm(const pileup::RunConfig& config) {
  if (history::HistoryStore* store = HistoryForReading()) {
    if (Status s = store->SavePileupForm(config); !s.ok())
      log::Line("Could not keep the pileup form: " + s.message());
  }
}

void RecordPileupRun(const pileup::RunConfig& config, const std::string& started_at,
                     pileup::Ticks elapsed, const pileup::ScoreReport& report) {
  history::PileupRunRecord run;
  run.StartedAt = started_at;
  run.Config = config;
  run.Seconds = static_cast<double>(elapsed) / pileup::kTicksPerSecond;
  run.Report = report;
  if (history::HistoryStore* store = HistoryForReading()) {
    if (Status s = store->RecordPileupRun(run); !s.ok())
      log::Line("Could not record the pileup run: " + s.message());
  }
}

}  // namespace kivo::app
