#include "practice/groups.h"

#include "practice/send_duration.h"
#include "practice/text_join.h"

namespace kivo::practice {

int DrawGroupLength(GroupLength length, PracticeRandom& random) {
  if (length == GroupLength::kFive) return 5;
  return static_cast<int>(random.Between(2, 7));
}

std::string DrawGroup(const WeightedPool& pool, int length, int64_t repeat_limit,
                      PracticeRandom& random) {
  std::string group;
  size_t last = pool.Tokens.size();
  int64_t run = 0;
  std::vector<uint64_t> others;
  for (int k = 0; k < length; ++k) {
    size_t pick;
    if (repeat_limit > 0 && run >= repeat_limit) {
      others = pool.Weights;
      others[last] = 0;
      uint64_t left = 0;
      for (uint64_t w : others) left += w;
      if (left == 0) break;
      pick = random.Weighted(others);
    } else {
      pick = random.Weighted(pool.Weights);
    }
    run = pick == last ? run + 1 : 1;
    last = pick;
    group += pool.Tokens[pick];
  }
  return group;
}

Status FillWithGroups(const WeightedPool& pool, GroupLength length, double minutes, uint64_t seed,
                      const SendableCheck& check, std::string* out) {
  PracticeRandom random(seed);
  std::vector<std::string> groups;
  Status filled = FillSeconds(
      [&] { return DrawGroup(pool, DrawGroupLength(length, random), check.RepeatLimit(), random); },
      minutes * 60, check.settings(), check.tables(), &groups);
  if (!filled.ok()) return filled;
  *out = JoinWords(groups);
  return Status::OK();
}

}  // namespace kivo::practice
