// What a finished session leaves in the history, made from its clocks, its
// settings and (for a copy session) its score. Pure; any thread.
#pragma once

#include <chrono>
#include <string>

#include "config/settings.h"
#include "history/session_record.h"
#include "morse/code_table.h"
#include "training/copy_score.h"

namespace kivo::app {

// `t` as UTC ISO 8601 to the second ("2026-12-25T03:59:24Z").
std::string UtcText(std::chrono::system_clock::time_point t);

// The record of a session of `kind` that started at `started` and played
// for `played` (pauses left out) with `settings`, without copy columns. The
// effective speed is the character speed unless Farnsworth or Wordsworth
// spacing is on.
history::SessionRecord SessionRecordOf(const std::string& kind,
                                       std::chrono::system_clock::time_point started,
                                       std::chrono::nanoseconds played,
                                       const config::UserSettings& settings);

// Whether `sounded` (the characters a session of `text` kept, as the copy
// session keeps them) is everything a whole session of `text` sounds with
// `settings` (as the session took them, default messages filled in) and
// `tables`: a stop in the closing word gap stopped nothing. With letters
// shuffled a whole session's count is not known beforehand (a shuffle can
// break a prosign apart): false then. Pure.
bool SoundedWholeText(const std::string& text, const std::string& sounded,
                      const config::UserSettings& settings, const morse::CodeTables& tables);

// The copy columns of `score`: its totals, one row per character and one per
// confusion, in the score's order.
history::CopyResult CopyResultOf(const training::CopyScore& score);

}  // namespace kivo::app
