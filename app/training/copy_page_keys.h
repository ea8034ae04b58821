// The keys of the page "Copy Practice", taken before the copy box sees them.
// UI thread only.
#pragma once

#include <optional>

#include "ui/key.h"

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

// Esc leaves, Ctrl-P / Ctrl-R pause and resume, Ctrl-S stops, Enter scores
// once the session is over (copy_session.h); other Ctrl keys are swallowed.
// Returns the key for the copy box otherwise.
std::optional<ui::KeyEvent> HandleCopyPageKey(const ui::KeyEvent& event,
                                              morse::IWRManager& manager);

}  // namespace kivo::app
