// The page "Progress": the history's per-character accuracy, recent copy
// scores and speeds, practice minutes per day and totals (progress_text.h),
// read from the history when the page opens. UI thread only.
#pragma once

#include <optional>

#include "ui/key.h"

namespace kivo::app {

inline constexpr char kProgressPage[] = "progress";

// Opens the progress page over the training page.
void ShowProgress();

// The keys while the progress page is in front: Esc returns to the training
// page. Returns the key for the page otherwise.
std::optional<ui::KeyEvent> HandleProgressKey(const ui::KeyEvent& event);

}  // namespace kivo::app
