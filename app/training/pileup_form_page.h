// The page "Run a pileup": the form of a run (your call, mode, minutes and
// seed of a competition, activity, speed, bandwidth, band conditions,
// LIDs). Its values are kept in the history database from run to run. Start
// (or Enter in a field) checks the fields and starts the run. UI thread
// only.
#pragma once

#include <optional>

#include "ui/key.h"

namespace kivo::app {

inline constexpr char kPileupFormPage[] = "pileup-form";

void ShowPileupForm();

// Esc returns to the training page; other keys go to the form.
std::optional<ui::KeyEvent> HandlePileupFormKey(const ui::KeyEvent& event);

}  // namespace kivo::app
