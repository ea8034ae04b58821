// The Options dialog (page "options"): character sets, prosigns, skip list,
// start delay, repeat limit, shuffles, word builder and the start and end
// messages, with the European skip selector working on a copy.
//
// UI thread only.
#pragma once

#include "app/dialogs/options_rules.h"

namespace kivo::app {

// Builds the dialog over the open pages, loads it from the settings and
// focuses "Play ProSigns". Esc closes it without storing (the global keys).
void showOptions();

// Stores the entry into the live settings in one locked edit, writes the
// settings file (result not examined), rebuilds the code tables from what
// was stored and refreshes the reminder line. The rebuild publishes new
// tables as a new snapshot, so a session that started behind the dialog
// keeps the tables it took.
void SaveOptionsEntry(const OptionsEntry& entry);

}  // namespace kivo::app
