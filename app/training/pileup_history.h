// The pileup's state in the practice history, for the pileup pages: the
// form's last values and the finished runs. A failing history never stops a
// run (history_access.h reports it). UI thread only.
#pragma once

#include <string>

#include "pileup/log_check.h"
#include "pileup/run_config.h"

namespace kivo::app {

// The form's last values; the defaults before the first run.
pileup::RunConfig LoadPileupForm();
void SavePileupForm(const pileup::RunConfig& config);

// Records a finished run with its checked log.
void RecordPileupRun(const pileup::RunConfig& config, const std::string& started_at,
                     pileup::Ticks elapsed, const pileup::ScoreReport& report);

}  // namespace kivo::app
