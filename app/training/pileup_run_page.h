// The page "Pileup": a live run. The band sounds while you work stations
// from the Call and Exchange fields with the keys of pileup_keys.h; the
// page shows the log, the QSO count, the rates, the time and (in Pile-up
// practice only) how many callers are on the band. Leaving (a second Esc,
// F2, or a competition's end) scores the run, records it in the history and
// shows the result. UI thread only.
#pragma once

#include <optional>

#include "base/status.h"
#include "pileup/run_config.h"
#include "ui/key.h"

namespace kivo::app {

inline constexpr char kPileupRunPage[] = "pileup-run";
inline constexpr char kPileupResultPage[] = "pileup-result";

// Opens the page and starts the band from `config`. When the sound device
// cannot take the band, returns the error and opens nothing.
Status StartPileupRun(const pileup::RunConfig& config);

// True while a run is on.
bool PileupRunning();

// Ends the run at once (scored, recorded, the result shown).
void LeavePileupRun();

// The keys while the run page is in front; returns the key for the focused
// field otherwise. F1 comes back for the help screen once the run page has
// let it through (the run goes on behind the help).
std::optional<ui::KeyEvent> HandlePileupRunKey(const ui::KeyEvent& event);

// The keys of the result page: Esc returns to the training page.
std::optional<ui::KeyEvent> HandlePileupResultKey(const ui::KeyEvent& event);

}  // namespace kivo::app
