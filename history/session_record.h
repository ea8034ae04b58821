// What one finished practice session leaves in the history, and what the
// progress screen reads back. Plain values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kivo::history {

struct CharStat {
  std::string Character;
  int Sent = 0;
  int Correct = 0;
  bool operator==(const CharStat&) const = default;
};

struct ConfusionCount {
  std::string Sent;    // "" for a copied character never sent
  std::string Copied;  // "" for a missed character
  int Count = 0;
  bool operator==(const ConfusionCount&) const = default;
};

// The scored part of a copy session.
struct CopyResult {
  int CharsSent = 0;
  int CharErrors = 0;
  int WordsSent = 0;
  int WordsCorrect = 0;
  std::vector<CharStat> Chars;
  std::vector<ConfusionCount> Confusions;
};

struct SessionRecord {
  std::string StartedAt;  // UTC, ISO 8601: "2026-12-25T03:59:24Z"
  double Seconds = 0;
  std::string Kind;  // "play", "copy", or a generator's name
  double CharacterWpm = 0;
  double EffectiveWpm = 0;
  std::optional<CopyResult> Copy;  // absent for a plain playback
};

// Progress-screen panels.
struct CharAccuracy {
  std::string Character;
  int Sent = 0;
  int Correct = 0;
};

struct WeekAccuracy {
  std::string WeekStart;  // local date of its Monday, "YYYY-MM-DD"
  int Sent = 0;
  int Correct = 0;
};

struct CopySessionPoint {
  std::string StartedAt;
  int CharPercent = 0;  // max(0, 100 * (N - E) / N), rounded down
  double CharacterWpm = 0;
  double EffectiveWpm = 0;
};

struct DayMinutes {
  std::string Day;  // local date "YYYY-MM-DD"
  double Minutes = 0;
};

struct Totals {
  int Sessions = 0;
  double Minutes = 0;
};

struct PracticeTotals {
  Totals Today, ThisWeek, AllTime;
};

}  // namespace kivo::history
