#include "practice/weak_chars.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "morse/tokenizer.h"
#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

class WeakChars : public ::testing::Test {
 protected:
  config::UserSettings settings_ = [] {
    config::UserSettings s = testing::FreshSettings();
    s.RepeatLimit = 0;
    s.Playprosigns = true;
    return s;
  }();
  morse::CodeTables tables_ = testing::TablesFor(settings_);
  SendableCheck check_{settings_, tables_};
};

TEST_F(WeakChars, WithoutEnoughHistoryItSaysWhy) {
  const struct {
    std::vector<CharacterRecord> History;
    std::string_view Message;
  } cases[] = {
      {{}, kNoHistoryYet},
      {{{"K", 9, 0}, {"M", 3, 1}}, kTooFewSends},  // sent, but too few times to judge
      {{{"%", 50, 10}}, kNoHistoryYet},            // nothing sendable
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    const Status s = GenerateWeak({}, c.History, check_, &out);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), c.Message) << c.History.size();
    EXPECT_EQ(out, "untouched");
  }
}

TEST_F(WeakChars, PoolTakesTheLowestAccuracyFirst) {
  const std::vector<CharacterRecord> history = {
      {"A", 100, 99}, {"B", 10, 5}, {"C", 20, 19}, {"D", 40, 10}, {"E", 9, 0},     {"F", 30, 24},
      {"G", 10, 10},  {"H", 10, 9}, {"I", 10, 8},  {"J", 10, 7},  {"<BT>", 10, 6}, {"L", 10, 9},
  };
  const WeightedPool pool = WeakPool(history, check_);
  // D 75 %, B 50 %, <BT> 40 %, J 30 %, F 20 %, I 20 %, H 10 %, L 10 %; E has
  // too few sends, C, A and G are better than all of these.
  const std::vector<std::string> want = {"D", "B", "<BT>", "J", "F", "I", "H", "L"};
  EXPECT_EQ(pool.Tokens, want);
  EXPECT_EQ(pool.Weights, (std::vector<uint64_t>{750000, 500000, 400000, 300000, 200000, 200000,
                                                 100000, 100000}));
}

// Spellings that sound the same are one character to the learner: the copy
// records of "<BT>" and the drill's "=" add up, and a history of "<BT>" still
// makes groups with prosigns off, as "=".
TEST_F(WeakChars, SpellingsThatSoundTheSameAreOneCharacter) {
  config::UserSettings plain = settings_;
  plain.Playprosigns = false;
  const morse::CodeTables plain_tables = testing::TablesFor(plain);
  const SendableCheck no_prosigns(plain, plain_tables);
  const struct {
    const SendableCheck& Check;
    std::vector<CharacterRecord> History;
    std::vector<std::string> Tokens;
    std::vector<uint64_t> Weights;
  } cases[] = {
      // 6 sends each are too few apart, 12 together are enough.
      {check_, {{"<BT>", 6, 0}, {"=", 6, 2}}, {"<BT>"}, {833333}},
      // The most sent spelling is drawn; together + and <AR> are 50 %.
      {check_, {{"K", 10, 5}, {"<AR>", 10, 0}, {"+", 30, 20}}, {"K", "+"}, {500000, 500000}},
      {no_prosigns, {{"<BT>", 20, 5}}, {"="}, {750000}},
      {no_prosigns, {{"<AR>", 20, 15}, {"+", 20, 5}, {"<SK>", 20, 0}}, {"+"}, {500000}},
      // The drill's slow mark carries over to the merged character.
      {check_, {{"<BT>", 10, 10}, {"=", 5, 5, true}}, {"<BT>"}, {200000}},
      // Á, Å and À sound the same; none sends without European letters.
      {no_prosigns, {{"\u00C1", 10, 0}, {"\u00C0", 10, 0}, {"A", 10, 9}}, {"A"}, {100000}},
      // Only one character has a sound: "EE" is not E.
      {check_, {{"EE", 10, 0}, {"E", 10, 5}}, {"EE", "E"}, {1000000, 500000}},
  };
  for (const auto& c : cases) {
    const WeightedPool pool = WeakPool(c.History, c.Check);
    EXPECT_EQ(pool.Tokens, c.Tokens) << c.History.front().Character;
    EXPECT_EQ(pool.Weights, c.Weights) << c.History.front().Character;
  }
  // The groups themselves sound: "=" with prosigns off.
  std::string text;
  ASSERT_TRUE(GenerateWeak({1, GroupLength::kFive, 4}, {{"<BT>", 20, 5}}, no_prosigns, &text).ok());
  EXPECT_EQ(text.substr(0, 12), "===== ===== ");
}

// Drawn by error rate: a character missed three times as often comes up
// three times as often (within 10 % over a fixed seed's hour).
TEST_F(WeakChars, CharactersAreDrawnByTheirErrorRate) {
  const std::vector<CharacterRecord> history = {{"Q", 20, 5}, {"Y", 40, 35}, {"7", 10, 10}};
  std::string text;
  ASSERT_TRUE(GenerateWeak({60, GroupLength::kFive, 4}, history, check_, &text).ok());
  std::map<std::string, double> counts;
  for (const std::string& t : morse::Tokenize(text))
    if (t != " ") counts[t]++;
  // Weights 750000 (Q), 125000 (Y) and 1 (7, never missed).
  EXPECT_NEAR(counts["Q"] / counts["Y"], 6.0, 0.6);
  EXPECT_LT(counts["7"], 3);
}

TEST_F(WeakChars, PerfectCharactersStillMakeGroups) {
  std::string text;
  ASSERT_TRUE(
      GenerateWeak({1, GroupLength::kFive, 4}, {{"S", 20, 20}, {"O", 20, 20}}, check_, &text).ok());
  EXPECT_NE(text.find('S'), std::string::npos);
  EXPECT_NE(text.find('O'), std::string::npos);
}

TEST_F(WeakChars, OneCharacterRespectsTheRepeatLimit) {
  settings_.RepeatLimit = 3;
  std::string text;
  ASSERT_TRUE(GenerateWeak({1, GroupLength::kFive, 4}, {{"X", 20, 2}}, check_, &text).ok());
  EXPECT_EQ(text.substr(0, 8), "XXX XXX ");
}

}  // namespace
}  // namespace kivo::practice
