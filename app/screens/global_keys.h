// The global key handler: sees every key before the focused widget and,
// from the play state and the focus, opens a screen, controls playback,
// swallows the key or passes it on.
#pragma once

#include <optional>

#include "ui/key.h"

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

// Returns the key to pass on, or nothing when it was consumed. Installed as
// the application's global capture, bound to ActiveIWRManager. UI thread.
std::optional<ui::KeyEvent> HandleGlobalKey(const ui::KeyEvent& event, morse::IWRManager& manager);

// Erase (Ctrl-E, Ctrl-L): ends a paused session, empties the echo and the
// input box (an ordinary edit), resets the session counters and forgets the
// loaded file's name. UI thread.
void Erase();

// Installs HandleGlobalKey on the main application. UI thread.
void InstallGlobalKeys(morse::IWRManager& manager);

}  // namespace kivo::app
