#include "drills/icr_sets.h"

#include <gtest/gtest.h>

#include "tests/practice/testing/practice_settings.h"

namespace kivo::drills {
namespace {

using Chars = std::vector<std::string>;

TEST(IcrSets, EachSetHoldsItsSendableCharacters) {
  config::UserSettings settings = practice::testing::FreshSettings();
  settings.Playprosigns = true;
  settings.RepeatLimit = 0;
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const practice::SendableCheck check(settings, tables);
  const std::vector<practice::CharacterRecord> weak = {
      {"Q", 20, 5}, {"<BT>", 20, 10}, {"<SK>", 20, 0}, {"Y", 20, 19}, {"=", 20, 12}};
  struct Case {
    IcrSet Set;
    Chars Want;
  };
  const Case cases[] = {
      {IcrSet::kKochLesson, {"K", "M", "U"}},
      {IcrSet::kDigits, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      // <SK> has no plain form; <BT> is "=", listed once.
      {IcrSet::kWeak, {"Q", "=", "Y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(IcrCharacters(c.Set, 2, weak, check), c.Want);
  EXPECT_EQ(IcrCharacters(IcrSet::kLetters, 2, weak, check).size(), 26u);
  const Chars punctuation = IcrCharacters(IcrSet::kPunctuation, 2, weak, check);
  EXPECT_FALSE(punctuation.empty());
  for (const std::string& c : punctuation)
    EXPECT_NE(kIcrPunctuation.find(c), std::string_view::npos) << c;
}

TEST(IcrSets, SkippedCharactersAreLeftOut) {
  config::UserSettings settings = practice::testing::FreshSettings();
  settings.UseSkip = true;
  settings.SkipList = "M";
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const practice::SendableCheck check(settings, tables);
  EXPECT_EQ(IcrCharacters(IcrSet::kKochLesson, 2, {}, check), (Chars{"K", "U"}));
}

}  // namespace
}  // namespace kivo::drills
