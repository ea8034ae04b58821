// Key routing of the training pages: which pages belong to training, and
// which handler takes the keys while one of them is in front. The global
// key handler asks here before any widget sees a key. UI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/key.h"

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

// A training page and the keys it takes before its widgets: the handler
// returns the key to pass on to the focused widget, or nothing when it used
// it.
struct TrainingPageKeys {
  std::string Page;
  std::function<std::optional<ui::KeyEvent>(const ui::KeyEvent&, morse::IWRManager&)> Handle;
};

// Every training page with its handler. A new page is one more line in this
// table (training_keys.cc).
const std::vector<TrainingPageKeys>& TrainingPageTable();

// True while one of the training pages is in front.
bool TrainingInFront();

// Ctrl-Q quits from any training page; every other key goes to the handler
// of the page in front (and is passed on when no training page is).
std::optional<ui::KeyEvent> HandleTrainingKey(const ui::KeyEvent& event,
                                              morse::IWRManager& manager);

}  // namespace kivo::app
