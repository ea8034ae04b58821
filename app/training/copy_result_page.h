// The page "Copy Result": a scored copy (result_text.h) under the Koch lines
// of a Koch session, with R to repeat the exercise with a new text and, when
// a Koch lesson was passed, n to go on to the next one. UI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "training/copy_score.h"
#include "ui/key.h"

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

inline constexpr char kCopyResultPage[] = "copy-result";

// What the result page's keys do; each may be unset (its key is then not
// offered).
struct CopyResultActions {
  std::function<void(morse::IWRManager&)> Repeat;      // R
  std::function<void(morse::IWRManager&)> NextLesson;  // n, while a next lesson is on offer
};

// Opens the result page for `score`, with `header` (style tags allowed)
// above it unless empty.
void ShowCopyResult(const training::CopyScore& score, const std::string& header,
                    CopyResultActions actions);

// The keys while the result page is in front: R (or r) repeats, n goes on
// to the offered lesson, Esc withdraws the offer and returns to the training
// page. Returns the key for the page otherwise.
std::optional<ui::KeyEvent> HandleCopyResultKey(const ui::KeyEvent& event,
                                                morse::IWRManager& manager);

}  // namespace kivo::app
