// How long generated text plays, computed exactly as the session runner
// sounds it: each word timed by morse::GetTiming of the settings (with the
// graduating-speed step for its place in the playlist), each element and gap
// truncated to whole samples at the live rate, and every word, the last
// included, followed by its word gap. Words of the instant-word-recognition
// list are timed as ordinary words, and start and end messages, word builder
// and separators are not counted: they belong to the session, not the text.
// Pure; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/timing.h"

namespace kivo::practice {

// Refuses settings with which the duration of a text is undefined: not
// exactly one timing mode, or a speed that is not a positive finite number
// or so extreme that a dit is longer than a minute or shorter than a sample.
Status CheckTimingSettings(const config::UserSettings& settings);

// Samples at the live rate of one word played with `timing`, word gap
// included. Tokens without a code add nothing.
int64_t WordSamples(const std::string& word, const morse::Timing& timing,
                    const morse::CodeTables& tables);

// Samples of `words` played as one playlist, one entry per word. Fails as
// CheckTimingSettings does.
Status PlaylistSamples(const std::vector<std::string>& words, const config::UserSettings& settings,
                       const morse::CodeTables& tables, int64_t* samples);

// Appends groups from `next` to `groups` while the whole playlist plays no
// longer than `seconds`; the first group that would overrun is dropped. At
// least one group is kept, so a text is never empty. `next` must return
// a non-empty word each call.
Status FillSeconds(const std::function<std::string()>& next, double seconds,
                   const config::UserSettings& settings, const morse::CodeTables& tables,
                   std::vector<std::string>* groups);

}  // namespace kivo::practice
