// The page "Copy Result": a scored copy (result_text.h) under the Koch line
// of a Koch session, and the `n` key that takes the offered next lesson.
// UI thread only.
#pragma once

#include <optional>
#include <string>

#include "training/copy_score.h"
#include "ui/key.h"

namespace kivo::app {

inline constexpr char kCopyResultPage[] = "copy-result";

// Opens the result page for `score`, with `koch_line` (style tags allowed)
// above it unless empty. The score is kept so that taking the next lesson
// can show the page again with the line that says so.
void ShowCopyResult(const training::CopyScore& score, const std::string& koch_line);

// The keys while the result page is in front: `n` takes the offered next
// lesson, Esc withdraws the offer and returns to the training page. Returns
// the key for the page otherwise.
std::optional<ui::KeyEvent> HandleCopyResultKey(const ui::KeyEvent& event);

}  // namespace kivo::app
