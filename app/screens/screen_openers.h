// The screens the global keys open, as slots that the screens' own modules
// fill at start-up (before the event loop runs). An empty slot makes its key
// do nothing. UI thread.
#pragma once

#include <functional>
#include <string>

namespace kivo::app {

struct ScreenOpeners {
  std::function<void()> showImpairments;  // Ctrl-A
  std::function<void()> showAbout;        // Ctrl-B
  std::function<void()> showStats;        // Ctrl-D
  std::function<void()> showFile;         // Ctrl-F, F3
  std::function<void()> showOptions;      // Ctrl-O
  std::function<void()> showToneSpeed;    // Ctrl-T
  std::function<void()> showHelp;         // F1
  std::function<void()> showTraining;     // F2
  // Ctrl-W, with the default folder of the export.
  std::function<void(const std::string& folder)> showWaveModal;
};

// The one set of slots.
ScreenOpeners& Openers();

}  // namespace kivo::app
