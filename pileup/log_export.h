// A run's log in the formats logging programs and contest robots read:
// Cabrillo 3.0 and ADIF 3. The QSOs are placed on 20 m CW from the run's
// start. Every field comes from the log as the run stored it; a typed
// exchange is written as its serial number alone (a Cabrillo line is read
// by its spaces, so typed text never goes into it as it stands). Pure; any
// thread.
#pragma once

#include <string>
#include <vector>

#include "pileup/run_config.h"
#include "pileup/simulator.h"

namespace kivo::pileup {

struct ExportedRun {
  RunConfig Config;
  std::string StartedAt;  // UTC, "2027-01-01T02:13:00Z"
  int64_t Score = 0;
  std::string Program = "KIVO";  // with its version, for CREATED-BY and PROGRAMVERSION
  std::string Version;
};

std::string CabrilloLog(const ExportedRun& run, const std::vector<LoggedQso>& log);
std::string AdifLog(const ExportedRun& run, const std::vector<LoggedQso>& log);

}  // namespace kivo::pileup
