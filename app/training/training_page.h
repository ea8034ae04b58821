// The page "Training" (F2): the list of training entries (training_entries.h)
// with their green shortcut keys; Enter or a shortcut opens one. The pages
// opened from it come back to it when they close. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "ui/key.h"

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

inline constexpr char kTrainingPage[] = "training";

// Opens the page "Training" (the F2 key; from ready or stopped).
void showTraining();

// Brings the training page (built afresh, so its labels are current, with
// the same line chosen) to the front when it is open, else focuses the
// input box.
void ReturnToTrainingPage();

// Removes the page `name` and returns as ReturnToTrainingPage does.
void CloseTrainingSubpage(const std::string& name);

// The keys while the training page is in front: Esc closes it, Enter opens
// the chosen entry, a shortcut opens its entry (when it can be chosen now).
// Returns the key for the list otherwise.
std::optional<ui::KeyEvent> HandleTrainingPageKey(const ui::KeyEvent& event,
                                                  morse::IWRManager& manager);

}  // namespace kivo::app
