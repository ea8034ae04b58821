// The weak set with the recognition drill's answers: misses in the drill
// count against a character, a slow one ranks as weak at full accuracy, and
// without drill answers the copy ranking stands as it was.
#include "drills/weak_responses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/icr_sets.h"
#include "tests/practice/testing/practice_settings.h"

namespace kivo::drills {
namespace {

using Records = std::vector<practice::CharacterRecord>;
using Answers = std::vector<IcrResponse>;

// `count` answers of `character` taking `ms` each, the first `right` of them right.
Answers Repeat(const std::string& character, int count, int ms, int right) {
  Answers answers;
  for (int i = 0; i < count; ++i) answers.push_back({character, ms, i < right});
  return answers;
}

Answers Join(std::initializer_list<Answers> parts) {
  Answers all;
  for (const Answers& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(SlowRecognition, ByTheLimitOrTheLearnersOwnMedian) {
  const struct {
    int Count, MedianMs, OwnMedianMs;
    bool Slow;
  } cases[] = {
      {5, 1501, 1600, true},   // over the drill's default limit, even for a slow learner
      {5, 1500, 1500, false},  // at the limit and at the learner's own pace
      {5, 600, 400, true},     // 1.5 times the own median, 200 ms above it
      {5, 590, 400, false},    // under 1.5 times
      {5, 450, 300, false},    // 1.5 times, but only 150 ms: a fast learner's small spread
      {4, 2000, 400, false},   // too few answers to judge
      {5, 0, 0, false},        // nothing measured
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSlowRecognition(c.Count, c.MedianMs, c.OwnMedianMs), c.Slow)
        << c.Count << " answers, median " << c.MedianMs << ", own " << c.OwnMedianMs;
  }
}

TEST(WeakWithDrillAnswers, PoolTable) {
  config::UserSettings settings = practice::testing::FreshSettings();
  settings.RepeatLimit = 0;
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const practice::SendableCheck check(settings, tables);
  // Copy practice: A missed half the time, B one time in ten, C never.
  const Records copy = {{"A", 20, 10}, {"B", 20, 18}, {"C", 20, 20}};
  const Answers fast_e = Repeat("E", 20, 400, 20);  // sets the learner's own median at 400 ms
  struct Case {
    const char* Name;
    Answers Drill;
    std::vector<std::string> Tokens;
    std::vector<uint64_t> Weights;
  };
  const Case cases[] = {
      {"no drill history", {}, {"A", "B", "C"}, {500000, 100000, 1}},
      // C answered at the learner's pace but missed 5 of 10: 5 of 30 sends.
      {"accuracy only", Repeat("C", 10, 400, 5), {"A", "C", "B"}, {500000, 166666, 100000}},
      // D never copied, always right in the drill but at 1 s against 400 ms:
      // in the pool with 6 answers, weighed like a miss one time in five.
      {"slow only",
       Join({Repeat("D", 6, 1000, 6), fast_e}),
       {"A", "D", "B", "C", "E"},
       {500000, 200000, 100000, 1, 1}},
      // B slow (over 1.5 s, a 3 s limit) and missed 4 of 26: 4/26 + 1/5.
      {"both",
       Join({Repeat("B", 6, 1600, 4), fast_e}),
       {"A", "B", "C", "E"},
       {500000, 353846, 1, 1}},
      // Four slow answers are too few to judge, and too few sends.
      {"too few answers",
       Join({Repeat("D", 4, 1000, 4), fast_e}),
       {"A", "B", "C", "E"},
       {500000, 100000, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const practice::WeightedPool pool = practice::WeakPool(WithDrillAnswers(copy, c.Drill), check);
    EXPECT_EQ(pool.Tokens, c.Tokens);
    EXPECT_EQ(pool.Weights, c.Weights);
  }
}

TEST(WeakWithDrillAnswers, WithoutAnswersTheRecordsStayAsTheyAre) {
  const Records copy = {{"K", 12, 3}, {"M", 30, 29}};
  const Records same = WithDrillAnswers(copy, {});
  ASSERT_EQ(same.size(), copy.size());
  for (size_t i = 0; i < copy.size(); ++i) {
    EXPECT_EQ(same[i].Character, copy[i].Character);
    EXPECT_EQ(same[i].Sent, copy[i].Sent);
    EXPECT_EQ(same[i].Correct, copy[i].Correct);
    EXPECT_FALSE(same[i].Slow);
  }
}

// Only the drill: a character answered slowly makes a text; one answered
// wrongly often enough does too.
TEST(WeakWithDrillAnswers, ADrillHistoryAloneMakesAWeakText) {
  config::UserSettings settings = practice::testing::FreshSettings();
  settings.RepeatLimit = 0;
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const practice::SendableCheck check(settings, tables);
  const Records records =
      WithDrillAnswers({}, Join({Repeat("Q", 5, 2000, 0), Repeat("T", 5, 300, 5)}));
  std::string text;
  ASSERT_TRUE(
      practice::GenerateWeak({1, practice::GroupLength::kFive, 3}, records, check, &text).ok());
  EXPECT_NE(text.find('Q'), std::string::npos) << text;
  EXPECT_EQ(text.find('T'), std::string::npos) << text;
}

// The drill's own weak set: a character recognised slowly is drilled again,
// though it was never missed.
TEST(WeakWithDrillAnswers, TheDrillsWeakSetTakesInSlowCharacters) {
  config::UserSettings settings = practice::testing::FreshSettings();
  settings.RepeatLimit = 0;
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const practice::SendableCheck check(settings, tables);
  const Records records = WithDrillAnswers(
      {{"K", 20, 10}, {"M", 20, 20}},
      Join({Repeat("M", 10, 400, 10), Repeat("Y", 8, 900, 8), Repeat("K", 10, 420, 10)}));
  EXPECT_EQ(IcrCharacters(IcrSet::kWeak, 1, records, check),
            (std::vector<std::string>{"K", "Y", "M"}));
}

}  // namespace
}  // namespace kivo::drills
