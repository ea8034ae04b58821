// What the history keeps of pileup runs: the form's last values, each run
// with its score and its checked QSOs, and the best scores per mode and
// speed. Plain data; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pileup/log_check.h"
#include "pileup/run_config.h"

namespace kivo::history {

struct PileupRunRecord {
  int64_t Id = 0;         // set when read back
  std::string StartedAt;  // UTC, "2027-01-01T02:13:00Z"
  pileup::RunConfig Config;
  double Seconds = 0;
  pileup::ScoreReport Report;  // Qsos in log order; the counts as CheckLog made them
};

// The best run of one mode at one speed.
struct PileupBest {
  pileup::RunMode Mode = pileup::RunMode::PileUp;
  int Wpm = 0;
  int64_t Score = 0;
  int Qsos = 0;
  int64_t RunId = 0;
  std::string StartedAt;
};

}  // namespace kivo::history
