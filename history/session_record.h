// What one finished practice session leaves in the history, and what the
// progress screen reads back. Plain values.
#pragma once

#include <cstdint>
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

// One answered character of an instant-recognition drill.
struct ResponseRow {
  std::string Character;
  int Ms = 0;  // from the end of the character's sound to the key
  bool Correct = false;
  bool operator==(const ResponseRow&) const = default;
};

// One call of a callsign sprint, in the order asked.
struct SprintCallRow {
  std::string Call;
  std::string Typed;
  int Wpm = 0;
  bool Correct = false;
  bool Replayed = false;
  int Points = 0;
  bool operator==(const SprintCallRow&) const = default;
};

struct SprintRunRecord {
  int StartWpm = 0;
  int StepWpm = 0;
  int64_t Seed = 0;
  std::string Source;  // "generator" or the calls file's name
  int Total = 0;
  int TopWpm = 0;
  std::vector<SprintCallRow> Calls;
};

struct SessionRecord {
  std::string StartedAt;  // UTC, ISO 8601: "2026-12-25T03:59:24Z"
  double Seconds = 0;
  std::string Kind;  // "play", "copy", or a generator's name
  double CharacterWpm = 0;
  double EffectiveWpm = 0;
  std::optional<CopyResult> Copy;  // absent for a plain playback
};

// What a speed drill's session leaves beside its sessions row.
struct DrillRecord {
  std::vector<ResponseRow> Responses;     // an instant-recognition drill's answers
  std::optional<SprintRunRecord> Sprint;  // a callsign sprint's run
};

// One response of the drills, with the start of its session (for the
// progress page's weekly medians).
struct ResponsePoint {
  std::string Character;
  std::string StartedAt;
  int Ms = 0;
  bool operator==(const ResponsePoint&) const = default;
};

// One answer of the recognition drill with its session, for the CSV.
struct SessionResponse {
  int64_t SessionId = 0;
  std::string StartedAt;
  ResponseRow Answer;
};

// The sprint runs at one start speed.
struct SprintBest {
  int StartWpm = 0;
  int BestTotal = 0;
  int TopWpm = 0;
  int Runs = 0;
  bool operator==(const SprintBest&) const = default;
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
