// The callsign sprint (`t` on the training page): a form for its options,
// the sprint page (one call at a time, typed and sent with Enter; F6 plays
// it again once at half its points) and its result page. UI thread only,
// but for the clock worker it starts, which only posts to the UI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drills/drill_forms.h"
#include "ui/key.h"

namespace kivo::app {

inline constexpr char kSprintFormPage[] = "sprint-form";
inline constexpr char kSprintPage[] = "sprint";
inline constexpr char kSprintResultPage[] = "sprint-result";

// The training page's line.
inline constexpr char kSprintEntryLabel[] = "Callsign sprint";

// Opens the form over the training page.
void ShowSprintForm();

// Starts a run over `calls` (not empty; the form draws them from the seed)
// with `options` (validated by the form), `seed` shown on its result page
// and `best_before` the best earlier score at its start speed: the sprint
// page comes to the front and the first call plays.
void StartSprintDrill(const drills::SprintOptions& options, const std::vector<std::string>& calls,
                      uint64_t seed, std::optional<int> best_before);

// The keys while one of the sprint's pages is in front: returns the key for
// the focused widget, or nothing when it was used.
std::optional<ui::KeyEvent> HandleSprintKey(const ui::KeyEvent& event);

}  // namespace kivo::app
