// The table of practice kinds: every kind has exactly one row, and what the
// training page, the forms and the command line read from it is consistent.
#include "practice/practice_kind.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "practice/text_request.h"
#include "tests/testing/standard_settings.h"

namespace kivo::practice {
namespace {

TEST(PracticeKindTest, EveryKindHasOneRowWithAUniqueNameAndKey) {
  std::set<TextKind> kinds;
  std::set<std::string> names;
  std::set<char32_t> keys;
  for (const PracticeKind& k : PracticeKinds()) {
    EXPECT_TRUE(kinds.insert(k.Kind).second) << k.Name;
    EXPECT_TRUE(names.insert(std::string(k.Name)).second) << k.Name;
    EXPECT_TRUE(keys.insert(k.Key).second) << k.Name;
    // The training page's other entries (copy, the drills, the pileup,
    // progress) keep their keys.
    for (char32_t taken : {U'c', U'i', U't', U'r', U'p'}) EXPECT_NE(k.Key, taken) << k.Name;
    EXPECT_EQ(&KindOf(k.Kind), &k);
    EXPECT_EQ(FindKind(k.Name), &k);
    EXPECT_EQ(ParseTextKind(k.Name), k.Kind);
    EXPECT_EQ(TextKindName(k.Kind), k.Name);
    EXPECT_FALSE(k.Title.empty());
    EXPECT_FALSE(k.Description.empty());
    EXPECT_NE(k.Generate, nullptr);
    if (k.Takes(kTakesCount)) {
      EXPECT_GE(k.DefaultCount, kMinCount) << k.Name;
      EXPECT_LE(k.DefaultCount, kMaxCount) << k.Name;
    } else {
      EXPECT_EQ(k.DefaultCount, 0) << k.Name;
    }
  }
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_EQ(FindKind("bogus"), nullptr);
}

// Every row's generator writes a text for its default request (the weak
// kind needs a history: one character sent often and always missed).
TEST(PracticeKindTest, EveryGeneratorWritesItsDefaultText) {
  for (const PracticeKind& k : PracticeKinds()) {
    TextRequest request;
    request.Kind = k.Kind;
    request.Seed = 7;
    request.Minutes = 0.5;
    request.Settings = testing::Standard20();
    if (k.Takes(kUsesHistory)) request.History = {{"K", 20, 2}, {"E", 20, 20}};
    std::string text;
    const Status s = GenerateText(request, &text);
    EXPECT_TRUE(s.ok()) << k.Name << ": " << s.message();
    EXPECT_FALSE(text.empty()) << k.Name;
  }
}

}  // namespace
}  // namespace kivo::practice
