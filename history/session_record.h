// What one finished practice session leaves in the history, and what the
// progress screen reads back. Plain values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kivo::history {

struct CharStat {
  std::string character;
  int sent = 0;
  int correct = 0;
  bool operator==(const CharStat&) const = default;
};

struct ConfusionCount {
  std::string sent;    // "" for a copied character never sent
  std::string copied;  // "" for a missed character
  int count = 0;
  bool operator==(const ConfusionCount&) const = default;
};

// The scored part of a copy session.
struct CopyResult {
  int chars_sent = 0;
  int char_errors = 0;
  int words_sent = 0;
  int words_correct = 0;
  std::vector<CharStat> chars;
  std::vector<ConfusionCount> confusions;
};

struct SessionRecord {
  std::string started_at;  // UTC, ISO 8601: "2026-12-25T03:59:24Z"
  double seconds = 0;
  std::string kind;  // "play", "copy", or a generator's name
  double character_wpm = 0;
  double effective_wpm = 0;
  std::optional<CopyResult> copy;  // absent for a plain playback
};

// Progress-screen panels.
struct CharAccuracy {
  std::string character;
  int sent = 0;
  int correct = 0;
};

struct CopySessionPoint {
  std::string started_at;
  int char_percent = 0;  // max(0, 100 * (N - E) / N), rounded down
  double character_wpm = 0;
  double effective_wpm = 0;
};

struct DayMinutes {
  std::string day;  // local date "YYYY-MM-DD"
  double minutes = 0;
};

struct Totals {
  int sessions = 0;
  double minutes = 0;
};

struct PracticeTotals {
  Totals today, this_week, all_time;
};

}  // namespace kivo::history
