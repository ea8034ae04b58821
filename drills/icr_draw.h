// Which character the instant-recognition drill plays next. Characters that
// were answered slowly or wrongly are drawn more often, and one that was
// missed comes back after a few others; every character of the set keeps a
// floor weight, so none stops coming. Pure apart from the seeded random
// source it owns: a seed and the same answers give the same characters.
// One thread at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "practice/random.h"

namespace kivo::drills {

// How many of a character's latest answers its weight looks at.
inline constexpr size_t kIcrRecentAnswers = 5;
// A missed character is played again after this many other characters.
inline constexpr int kIcrComeBackAfter = 3;
// Every character's weight is at least this.
inline constexpr uint64_t kIcrFloorWeight = 100;
// Added for a median time at the limit (proportionally below it), and for
// each miss among the latest answers.
inline constexpr uint64_t kIcrSlowWeight = 200;
inline constexpr uint64_t kIcrMissWeight = 200;
// The weight of a character not answered yet: as high as an answered one's
// can be, so it comes early even while the learner misses much of the set
// (a lower one left an unheard character waiting behind the missed ones).
inline constexpr uint64_t kIcrUnseenWeight =
    kIcrFloorWeight + kIcrSlowWeight + kIcrMissWeight * kIcrRecentAnswers;

// One answer: the response time in milliseconds and whether it was right in
// time (a wrong key or a time over the limit is a miss).
struct IcrAnswerMark {
  int Ms = 0;
  bool Right = false;
};

// The drawing weight of a character from its latest answers (oldest first,
// at most kIcrRecentAnswers are looked at) and the time limit:
// kIcrUnseenWeight with no answer; otherwise kIcrFloorWeight, plus
// kIcrSlowWeight times min(median, limit) / limit, plus kIcrMissWeight per
// miss. `limit_ms` is positive.
uint64_t IcrWeight(const std::vector<IcrAnswerMark>& recent, int limit_ms);

class IcrDrawer {
 public:
  // `characters`: the set, not empty. `limit_ms`: the drill's time limit.
  IcrDrawer(std::vector<std::string> characters, int limit_ms, uint64_t seed);

  // The next character. A missed character due back comes first, unless the
  // one just played was itself a come-back: come-backs never follow each
  // other, so a learner who misses everything still hears the whole set
  // rather than the first few missed characters in a loop. Otherwise one is
  // drawn by weight, never the one just played while the set has another.
  const std::string& Next();

  // The answer to the character Next returned last. A miss schedules it to
  // come back after kIcrComeBackAfter other characters.
  void Record(int ms, bool right);

  // The current weight of each character, in set order.
  std::vector<uint64_t> Weights() const;
  const std::vector<std::string>& characters() const { return characters_; }

 private:
  struct Due {
    size_t Index;
    int After;  // characters still to come before it
  };
  std::vector<std::string> characters_;
  std::vector<std::vector<IcrAnswerMark>> recent_;
  int limit_ms_;
  practice::PracticeRandom random_;
  std::deque<Due> due_;
  size_t last_ = 0;
  bool any_ = false;
  bool came_back_ = false;  // the last character was a come-back
};

}  // namespace kivo::drills
