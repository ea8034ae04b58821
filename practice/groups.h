// Random code groups: the building block of the Koch and weak-character
// texts. Pure apart from the random source the caller passes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/status.h"
#include "practice/random.h"
#include "practice/sendable.h"

namespace kivo::practice {

// How long each group is: always five characters, or a random length from
// 2 to 7 drawn afresh for every group.
enum class GroupLength { kFive, kRandom2To7 };

// The length of the next group.
int DrawGroupLength(GroupLength length, PracticeRandom& random);

// A pool of tokens (characters, or prosigns written "<NAME>") with the
// relative weight of each. Sizes match; at least one weight is positive.
struct WeightedPool {
  std::vector<std::string> Tokens;
  std::vector<uint64_t> Weights;
};

// One group of up to `length` tokens drawn from `pool`. With `repeat_limit`
// above 0, no token follows itself more than repeat_limit times in a row
// (the preparation would cut such a run): when the drawn token would, it is
// drawn again from the others, and when there are no others the group ends
// early. Never empty.
std::string DrawGroup(const WeightedPool& pool, int length, int64_t repeat_limit,
                      PracticeRandom& random);

// Groups drawn from `pool` (lengths by `length`, the repeat limit of
// `check`), seeded with `seed`, as many as fill `minutes` at the timing of
// `check`'s settings, joined by spaces into *out. Fails as FillSeconds does.
Status FillWithGroups(const WeightedPool& pool, GroupLength length, double minutes, uint64_t seed,
                      const SendableCheck& check, std::string* out);

}  // namespace kivo::practice
