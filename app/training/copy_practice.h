// The training pages: the page "Training" (F2) listing what to practise,
// the page "Copy Practice" (hear a text, type what was copied), its result
// page, and the progress page. UI thread only.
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

// One line of the training page: its shortcut key, its label, whether it
// can be chosen now, and what choosing it does.
struct TrainingEntry {
  char32_t Key;
  std::string Label;
  std::function<bool()> Available;
  std::function<void(morse::IWRManager&)> Open;
};

// The entries of the training page, in order. A new practice source is one
// more line in this list (copy_practice.cc).
std::vector<TrainingEntry> TrainingEntries();

// Opens the page "Training" (the F2 key; from ready or stopped).
void showTraining();

// Plays `text` as Ctrl-P plays the input box (same preparation, settings,
// start delay and impairments) with the copy page in front and no echo; the
// session is recorded as `kind`. The input box keeps its own text. A Koch
// session names its `koch_lesson` (1-40): its score is kept as the lesson's
// best, and the result page offers the next lesson when it was passed.
void StartCopyPractice(morse::IWRManager& manager, const std::string& text, const std::string& kind,
                       int koch_lesson = 0);

// Brings the training page (built afresh, so its Koch line is current) to
// the front when it is open, else focuses the input box.
void ReturnToTrainingPage();

// What the copy page's session sounded, which Enter scores against, once
// it is over (ended or stopped, and its runner returned); nullopt while it
// still plays or no copy page is open.
std::optional<std::string> FinishedCopyText();

// True while one of the training pages is in front.
bool TrainingInFront();

// The keys of the training pages, before any widget: returns the key to
// pass on to the focused widget, or nothing when it was used.
std::optional<ui::KeyEvent> HandleTrainingKey(const ui::KeyEvent& event,
                                              morse::IWRManager& manager);

// The page names.
inline constexpr char kTrainingPage[] = "training";
inline constexpr char kCopyPage[] = "copy";
inline constexpr char kCopyResultPage[] = "copy-result";
inline constexpr char kProgressPage[] = "progress";

}  // namespace kivo::app
