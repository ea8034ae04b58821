#include "app/dialogs/options_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace kivo::app {
namespace {

TEST(OptionsRulesTest, SkipListNormalisation) {
  struct Case {
    const char* Typed;
    const char* Stored;
  };
  const Case cases[] = {
      {"XY7<BT>= xy7<bt>=  Q", "xy7<bt>= q"}, {"", ""},        {"   \t ", ""},
      {"  A  b\tA\nB c ", "a b c"},           {"ÄÖ äö", "äö"}, {"<SK> <sk> <Sk>", "<sk>"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeSkipList(c.Typed), c.Stored) << c.Typed;
}

TEST(OptionsRulesTest, LoadingFallbacksAndDefaults) {
  config::UserSettings s;
  s.StartDelay = 7;
  s.RepeatLimit = 1;
  s.StartMsgText = "";
  s.EndMsgText = " ";
  s.SkipList = "Q  Z";
  s.EuropeanSkipList = "ĈÄ";
  OptionsEntry e = LoadOptionsEntry(s);
  EXPECT_EQ(e.StartDelayIndex, 0);
  EXPECT_EQ(e.RepeatLimitIndex, 0);
  EXPECT_EQ(e.StartMsgText, "VVV <KA>");
  EXPECT_EQ(e.EndMsgText, " ");   // blanks count as text
  EXPECT_EQ(e.SkipList, "Q  Z");  // shown as stored
  EXPECT_EQ(e.EuropeanSkips, "ĈÄ");

  s.RepeatLimit = 10;
  s.EndMsgText = "";
  EXPECT_EQ(LoadOptionsEntry(s).RepeatLimitIndex, 0);
  EXPECT_EQ(LoadOptionsEntry(s).EndMsgText, "<AR>");

  s.StartDelay = 5;
  s.RepeatLimit = 9;
  EXPECT_EQ(LoadOptionsEntry(s).StartDelayIndex, 5);
  EXPECT_EQ(LoadOptionsEntry(s).RepeatLimitIndex, 7);

  // A Save after loading out-of-range values stores the first options.
  s.StartDelay = 7;
  s.RepeatLimit = 1;
  config::UserSettings stored = s;
  StoreOptions(LoadOptionsEntry(s), &stored);
  EXPECT_EQ(stored.StartDelay, 0);
  EXPECT_EQ(stored.RepeatLimit, 2);
  EXPECT_EQ(stored.StartMsgText, "VVV <KA>");
}

// Each switch and text the dialog edits comes back from a load and a store
// on its own, into a record where it was off or empty.
TEST(OptionsRulesTest, EverySwitchAndTextSurvivesLoadAndStore) {
  using S = config::UserSettings;
  for (bool S::*f :
       {&S::Playprosigns, &S::UseExtendedPunctuation, &S::UseEuropeanChars, &S::UseSkip,
        &S::RandomOrder, &S::RandomWords, &S::WordBuilder, &S::StartMsg, &S::EndMsg}) {
    S s;
    s.*f = true;
    S stored;
    StoreOptions(LoadOptionsEntry(s), &stored);
    EXPECT_TRUE(stored.*f);
    EXPECT_EQ(LoadOptionsEntry(stored), LoadOptionsEntry(s));
  }
  for (std::string S::*f :
       {&S::WordSeparator, &S::EuropeanSkipList, &S::StartMsgText, &S::EndMsgText, &S::SkipList}) {
    S s;
    s.*f = "q <bt>";
    S stored;
    StoreOptions(LoadOptionsEntry(s), &stored);
    EXPECT_EQ(stored.*f, "q <bt>");
  }
}

TEST(OptionsRulesTest, WordBuilderWithRandomWordsIsRefused) {
  OptionsEntry e;
  EXPECT_FALSE(RefuseOptions(e));
  e.WordBuilder = true;
  EXPECT_FALSE(RefuseOptions(e));
  e.RandomWords = true;
  EXPECT_EQ(RefuseOptions(e),
            "Word Builder and Random Words cannot both be enabled. Random Words disabled.");
  e.WordBuilder = false;
  EXPECT_FALSE(RefuseOptions(e));
}

TEST(OptionsRulesTest, StoreWritesEveryFieldAndLeavesTheRest) {
  OptionsEntry e;
  e.Playprosigns = true;
  e.UseExtendedPunctuation = true;
  e.UseEuropeanChars = true;
  e.UseSkip = true;
  e.SkipList = " Q q ";
  e.StartDelayIndex = 3;
  e.RepeatLimitIndex = 2;
  e.RandomOrder = true;
  e.RandomWords = true;
  e.WordBuilder = false;
  e.WordSeparator = " <BT> ";
  e.StartMsg = true;
  e.StartMsgText = "";
  e.EndMsg = true;
  e.EndMsgText = " 73 ";
  e.EuropeanSkips = "ÄĈ";

  config::UserSettings s;
  s.CharacterSpeed = 20;
  s.NoiseStaticLevel = 2;
  StoreOptions(e, &s);
  EXPECT_TRUE(s.Playprosigns);
  EXPECT_TRUE(s.UseExtendedPunctuation);
  EXPECT_TRUE(s.UseEuropeanChars);
  EXPECT_TRUE(s.UseSkip);
  EXPECT_EQ(s.SkipList, "q");
  EXPECT_EQ(s.StartDelay, 3);
  EXPECT_EQ(s.RepeatLimit, 4);
  EXPECT_TRUE(s.RandomOrder);
  EXPECT_TRUE(s.RandomWords);
  EXPECT_FALSE(s.WordBuilder);
  EXPECT_EQ(s.WordSeparator, " <BT> ");
  EXPECT_TRUE(s.StartMsg);
  EXPECT_EQ(s.StartMsgText, "");  // cleared box stores the empty text
  EXPECT_TRUE(s.EndMsg);
  EXPECT_EQ(s.EndMsgText, " 73 ");
  EXPECT_EQ(s.EuropeanSkipList, "ÄĈ");
  EXPECT_EQ(s.CharacterSpeed, 20);
  EXPECT_EQ(s.NoiseStaticLevel, 2);
  // The next opening shows the default again.
  EXPECT_EQ(LoadOptionsEntry(s).StartMsgText, "VVV <KA>");
}

}  // namespace
}  // namespace kivo::app
