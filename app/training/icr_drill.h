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

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drills/drill_forms.h"
#include "ui/key.h"

namespace kivo::app {

inline constexpr char kIcrFormPage[] = "icr-form";
inline constexpr char kIcrPage[] = "icr";
inline constexpr char kIcrResultPage[] = "icr-result";

// The training page's line.
inline constexpr char kIcrEntryLabel[] = "Instant character recognition";

// Opens the form over the training page.
void ShowIcrForm();

// Starts a drill over `characters` (not empty) with `options` (validated
// by the form) at the current settings' tone, its drawing seeded with
// `seed`: the drill page comes to the front and the first character plays.
void StartIcrDrill(const drills::IcrOptions& options, const std::vector<std::string>& characters,
                   uint64_t seed);

// The answer `rune` pressed at `pressed`, as the drill page's key handler
// gives it with the moment it ran; the response time is `pressed` less the
// moment the character's last element left the device. Tests pass their
// own moment.
void AnswerIcrKeyAt(char32_t rune, std::chrono::steady_clock::time_point pressed);

// The keys while one of the drill's pages is in front: returns the key for
// the focused widget, or nothing when it was used.
std::optional<ui::KeyEvent> HandleIcrKey(const ui::KeyEvent& event);

}  // namespace kivo::app
