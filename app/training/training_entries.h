// The lines of the page "Training": what can be practised, in order. UI
// thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

// One line of the training page: its shortcut key, its label, whether it
// can be chosen now (unset: always), and what choosing it does.
struct TrainingEntry {
  char32_t Key;
  std::string Label;
  std::function<bool()> Available;
  std::function<void(morse::IWRManager&)> Open;
};

// The entries of the training page, in the order shown, built afresh on
// each call so that labels naming stored state (the Koch lesson) are
// current. A new thing to practise is one more line in this list
// (training_entries.cc); a page of its own also gets a line in the table of
// training_keys.cc.
std::vector<TrainingEntry> TrainingEntries();

// The note shown after the label of an entry that cannot be chosen now.
inline constexpr char kNeedsInputText[] = "(needs text in the input box)";

}  // namespace kivo::app
