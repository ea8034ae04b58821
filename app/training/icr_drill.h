// The instant-recognition drill (`i` on the training page): a form for its
// options, the drill page (one character at a time; the learner types it)
// and its result page. UI thread only, but for the clock worker it starts,
// which only posts to the UI thread.
//
// A response time runs from the moment the character's last element left
// the sound device (the device's own play position, AudioPlayer::SampleTime)
// to the key press, so a device buffer or a busy session worker never adds
// to it.
#pragma once

#include <optional>
#include <string>

#include "ui/key.h"

namespace kivo::app {

inline constexpr char kIcrFormPage[] = "icr-form";
inline constexpr char kIcrPage[] = "icr";
inline constexpr char kIcrResultPage[] = "icr-result";

// The training page's line.
inline constexpr char kIcrEntryLabel[] = "Instant character recognition";

// Opens the form over the training page.
void ShowIcrForm();

// The keys while one of the drill's pages is in front: returns the key for
// the focused widget, or nothing when it was used.
std::optional<ui::KeyEvent> HandleIcrKey(const ui::KeyEvent& event);

}  // namespace kivo::app
