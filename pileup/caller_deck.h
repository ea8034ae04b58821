// The callers of a run, in the order they come: a sequence drawn from the
// run's seed, speed and conditions alone, so the same competition brings
// every user the same callers in the same order whatever he sends. Calls
// come from the practice callsign maker with the full character set (never
// the user's own skip list), so they do not depend on his settings either.
// One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pileup/run_config.h"
#include "practice/random.h"

namespace kivo::pileup {

enum class LidKind {
  None,
  CallTwice,      // sends his call twice every time
  EarlyExchange,  // sends his exchange with his first call, before he is picked
  WrongSerial,    // his first exchange carries a wrong serial; asked again he sends the right one
};

// No caller's tone lies lower than this, whatever your pitch and pass band.
inline constexpr int kLowestCallerPitchHz = 200;

struct CallerProfile {
  std::string Call;
  int PitchOffsetHz = 0;  // from your pitch, inside the pass band
  double Wpm = 25;        // his speed
  double SlowWpm = 20;    // his speed once he has sent QRS
  int StrengthDb = 0;     // -30..0: how loud he is at the receiver
  int Patience = 5;       // unanswered calls before he gives up
  int QrsAfter = 2;       // unanswered calls after which he sends slower (2 or 3)
  LidKind Lid = LidKind::None;
  int Serial = 1;          // the serial he sends and logs
  bool Dupe = false;       // comes back as a station already worked, when there is one
  double FadePeriodS = 8;  // his slow fading cycle (used with QSB)
  uint64_t NoiseSeed = 0;  // his own fading and flutter randomness
};

class CallerDeck {
 public:
  explicit CallerDeck(const RunConfig& config);
  ~CallerDeck();

  // The i-th caller of the run (from 0); drawn on first use, then kept.
  const CallerProfile& At(size_t i);

 private:
  struct Maker;
  RunConfig config_;
  practice::PracticeRandom random_;
  std::unique_ptr<Maker> maker_;
  std::vector<CallerProfile> drawn_;
};

}  // namespace kivo::pileup
