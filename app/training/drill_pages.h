// What the speed drills' pages share beyond the training pages' frame: the
// weak-character records (read by the drill's weak set and the weak
// practice kind), and their sections of the progress page. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "history/history_store.h"
#include "practice/weak_chars.h"

namespace kivo::app {

// The weak-character records of the last 30 days: copy practice's, with the
// recognition drill's answers added (drills/weak_responses.h); none when
// the history cannot be read.
std::vector<practice::CharacterRecord> WeakRecordsForDrills();

// The drills' sections of the progress page (response-time sparklines,
// sprint bests) from the history, each after a blank line; "" when there is
// nothing to show or the history cannot be read.
std::string DrillProgressText();
// The same from `store` (any thread that owns it: the progress page's
// worker).
std::string DrillProgressText(history::HistoryStore& store);

}  // namespace kivo::app
