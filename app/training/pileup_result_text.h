// The text of the pileup result page: the score and its breakdown, the run's
// choices with its seed (so a competition can be compared and run again),
// and every QSO of the log with its check. Style tags; pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "history/pileup_records.h"
#include "pileup/log_check.h"
#include "pileup/run_config.h"

namespace kivo::app {

std::string PileupResultText(const pileup::RunConfig& config, const pileup::ScoreReport& report,
                             pileup::Ticks elapsed);

// "MM:SS" (or "H:MM:SS" from an hour on) of a run time.
std::string RunClock(pileup::Ticks t);

// The run's choices in one line: mode (with minutes and seed in a
// competition), speed, activity, bandwidth and the conditions that are on.
std::string RunChoices(const pileup::RunConfig& config);

// The Progress page's section of the best pileup scores per mode and speed;
// empty when no run is stored.
std::string PileupBestText(const std::vector<history::PileupBest>& best);

}  // namespace kivo::app
