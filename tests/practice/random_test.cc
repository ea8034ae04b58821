#include "practice/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kivo::practice {
namespace {

const std::vector<uint64_t> kPinned = {528, 462, 930, 246, 384, 409};

TEST(PracticeRandom, DrawsStayInRangeAndCoverIt) {
  PracticeRandom random(3);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int64_t v = random.Between(2, 8);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 8);
    seen[static_cast<size_t>(v - 2)]++;
  }
  for (int count : seen) EXPECT_NEAR(count, 1000, 150);
  EXPECT_EQ(random.Below(1), 0u);
}

TEST(PracticeRandom, ZeroWeightsAreNeverDrawn) {
  PracticeRandom random(4);
  const std::vector<uint64_t> weights = {0, 3, 0, 1, 0};
  std::vector<int> seen(weights.size(), 0);
  for (int i = 0; i < 4000; ++i) seen[random.Weighted(weights)]++;
  EXPECT_EQ(seen[0] + seen[2] + seen[4], 0);
  EXPECT_NEAR(seen[1], 3000, 150);
}

// The engine is fully specified by the standard, and the distributions are
// ours: the same numbers with every standard library (checked against an
// independent implementation of the 64-bit Mersenne Twister).
TEST(PracticeRandom, ASeedGivesTheSameNumbersEverywhere) {
  PracticeRandom random(1);
  std::vector<uint64_t> got;
  for (int i = 0; i < 6; ++i) got.push_back(random.Below(1000));
  PracticeRandom again(1);
  for (uint64_t v : got) EXPECT_EQ(again.Below(1000), v);
  EXPECT_EQ(got, kPinned);
}

}  // namespace
}  // namespace kivo::practice
