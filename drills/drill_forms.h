// The options of the two speed drills as plain logic: the texts the user
// typed in a drill's form become its options, or the messages that say what
// is wrong (one per faulty field, in field order). Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drills/icr_sets.h"

namespace kivo::drills {

// Instant character recognition.
struct IcrOptions {
  IcrSet Set = IcrSet::kKochLesson;
  int Wpm = 20;        // the character speed
  int LimitMs = 1500;  // an answer later than this is a miss
  int Minutes = 2;     // the session's length ...
  int Characters = 0;  // ... or this many characters when above 0
  bool operator==(const IcrOptions&) const = default;
};

inline constexpr int kIcrDefaultLimitMs = 1500;

struct IcrFormFields {
  std::string Wpm;         // a whole number 10-250
  std::string Limit;       // seconds, 0.5-3 ("." as decimal mark)
  std::string Minutes;     // a whole number 1-10
  std::string Characters;  // a whole number 0-1000; empty means 0
};

// Fills *options (the set is the caller's) and returns true, or returns
// false with *options untouched and these messages in *errors:
//   "Speed must be a whole number from 10 to 250"
//   "Time limit must be a number of seconds from 0.5 to 3"
//   "Minutes must be a whole number from 1 to 10"
//   "Characters must be a whole number from 0 to 1000"
bool ApplyIcrForm(const IcrFormFields& fields, IcrOptions* options,
                  std::vector<std::string>* errors);

// The callsign sprint.
struct SprintOptions {
  int StartWpm = 20;
  int StepWpm = 1;
  std::string CallsFile;         // empty: the callsign generator
  std::optional<uint64_t> Seed;  // empty: a fresh one
  bool operator==(const SprintOptions&) const = default;
};

struct SprintFormFields {
  std::string StartWpm;   // a whole number 10-250
  std::string StepWpm;    // a whole number 1-10
  std::string CallsFile;  // a file name, or empty
  std::string Seed;       // a whole number 0-999999999, or empty
};

// As ApplyIcrForm, with the messages:
//   "Start speed must be a whole number from 10 to 250"
//   "Step must be a whole number from 1 to 10"
//   "Seed must be a whole number from 0 to 999999999, or empty"
// The file is only named here; the drill reads it when it starts.
bool ApplySprintForm(const SprintFormFields& fields, SprintOptions* options,
                     std::vector<std::string>* errors);

}  // namespace kivo::drills
