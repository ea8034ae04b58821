// The session statistics window (page "stats"): lifetime practice time and
// the current session's words, word-list matches, active play time and
// per-word table, as a snapshot taken at opening.
#pragma once

#include "app/screens/stats_text.h"

namespace kivo::app {

// The figures as they stand now: the lifetime from the settings, the
// counters copied under StatsLock, and the active time (the accounted time
// once the session has been accounted, else the running time less pauses).
// UI thread.
StatsFigures CurrentStatsFigures();

// Opens the window over the open pages and focuses its text, so the arrow
// keys scroll it. Esc closes it (the global keys). UI thread; the key
// handler checks the state and the word count first.
void showStats();

}  // namespace kivo::app
