// The rules of a callsign sprint: how the speed follows the answers, what
// a call is worth, and the running tally of one run. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivo::drills {

// The speeds a sprint moves between (the Timing dialog's character-speed
// bounds) and the default step.
inline constexpr int kSprintMinWpm = 10;
inline constexpr int kSprintMaxWpm = 250;
inline constexpr int kSprintDefaultStepWpm = 1;

// The speed of the next call: `step_wpm` up after a right answer, down
// after a wrong one, kept within [kSprintMinWpm, kSprintMaxWpm].
int NextSprintSpeed(int wpm, bool right, int step_wpm);

// What a call is worth: its characters times the speed it was sent at,
// half of it (rounded down) when it was played again; 0 when wrong.
int SprintPoints(std::string_view call, int wpm, bool right, bool replayed);

// The typed answer compared with the call: upper-cased, blanks at either
// end ignored.
bool SprintAnswerRight(std::string_view typed, std::string_view call);

// One answered call.
struct SprintAnswer {
  std::string Call;
  std::string Typed;
  int Wpm = 0;
  bool Right = false;
  bool Replayed = false;
  int Points = 0;
  bool operator==(const SprintAnswer&) const = default;
};

// A run in progress: the speed of the next call, the total, the top speed
// (the fastest call answered right; 0 before any) and every answer.
class SprintTally {
 public:
  SprintTally(int start_wpm, int step_wpm);

  // Scores the answer to `call`, sent at the current speed, and moves the
  // speed on. Returns the scored answer.
  const SprintAnswer& Answer(const std::string& call, const std::string& typed, bool replayed);

  int start_wpm() const { return start_wpm_; }
  int wpm() const { return wpm_; }
  int top_wpm() const { return top_wpm_; }
  int total() const { return total_; }
  const std::vector<SprintAnswer>& answers() const { return answers_; }
  // The wrong answers, in order.
  std::vector<SprintAnswer> Missed() const;

 private:
  int start_wpm_;
  int step_wpm_;
  int wpm_;
  int top_wpm_;
  int total_ = 0;
  std::vector<SprintAnswer> answers_;
};

}  // namespace kivo::drills
