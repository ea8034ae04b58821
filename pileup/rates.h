// QSO rates per hour, as contest loggers show them. Pure; any thread.
#pragma once

#include <vector>

#include "pileup/run_config.h"

namespace kivo::pileup {

// QSOs an hour over the whole run: count x 3600 s / elapsed; 0 before any
// time has passed.
double RunRate(int qsos, Ticks elapsed);

// QSOs an hour over the last (up to) ten QSOs: k QSOs over the time from the
// one before them (or the start of the run) to `now`. `times` are the log's
// times in order.
double LastTenRate(const std::vector<Ticks>& times, Ticks now);

}  // namespace kivo::pileup
