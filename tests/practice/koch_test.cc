#include "practice/koch.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "practice/send_duration.h"
#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

constexpr const char* kPinnedLesson3Seed1 = "RUKMR RRKRR MRUUK RRKRK RURUU RRUKK RKURM RRMRK";

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(Koch, LessonsTakeTheFirstCharactersOfTheOrder) {
  EXPECT_EQ(kKochOrder.size(), 41u);
  EXPECT_EQ(KochCharacters(1), "KM");
  EXPECT_EQ(KochCharacters(2), "KMU");
  EXPECT_EQ(KochCharacters(16), "KMURESNAPTLWI.JZ=");
  EXPECT_EQ(KochCharacters(40), kKochOrder);
}

TEST(Koch, LessonOutOfRangeIsRefused) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  for (int lesson : {0, 41, -3}) {
    std::string out = "untouched";
    const Status s = GenerateKoch({lesson, 1, GroupLength::kFive, 1}, check, &out);
    EXPECT_FALSE(s.ok()) << lesson;
    EXPECT_EQ(out, "untouched");
  }
  // The first and the last lesson are lessons.
  for (int lesson : {1, 40}) {
    std::string out;
    EXPECT_TRUE(GenerateKoch({lesson, 1, GroupLength::kFive, 1}, check, &out).ok()) << lesson;
    EXPECT_FALSE(out.empty()) << lesson;
  }
}

// The newest character of a lesson comes about twice as often as each
// older one. Over a fixed seed's hour of text, its share and every older
// character's share must lie within 10 % of the expected value.
TEST(Koch, NewestCharacterIsDrawnTwiceAsOften) {
  config::UserSettings settings = testing::FreshSettings();
  settings.RepeatLimit = 0;  // no cap, so nothing bends the draw
  settings.CharacterSpeed = 40;
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  for (int lesson : {1, 5, 20}) {
    std::string text;
    ASSERT_TRUE(GenerateKoch({lesson, 60, GroupLength::kFive, 2024}, check, &text).ok());
    std::map<char, double> counts;
    double total = 0;
    for (char c : text)
      if (c != ' ') counts[c] += 1, total += 1;
    const std::string_view chars = KochCharacters(lesson);
    const double unit = total / static_cast<double>(chars.size() + 1);  // newest counts twice
    for (size_t i = 0; i < chars.size(); ++i) {
      const double want = i + 1 == chars.size() ? 2 * unit : unit;
      EXPECT_NEAR(counts[chars[i]], want, 0.1 * want)
          << "lesson " << lesson << " character " << chars[i] << " of " << total;
    }
    EXPECT_EQ(counts.size(), chars.size()) << "only the lesson's characters";
  }
}

TEST(Koch, GroupLengthsFollowTheOption) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  std::string five, random;
  ASSERT_TRUE(GenerateKoch({10, 5, GroupLength::kFive, 9}, check, &five).ok());
  ASSERT_TRUE(GenerateKoch({10, 5, GroupLength::kRandom2To7, 9}, check, &random).ok());
  for (const std::string& g : WordsOf(five)) EXPECT_EQ(g.size(), 5u) << g;
  std::map<size_t, int> lengths;
  for (const std::string& g : WordsOf(random)) lengths[g.size()]++;
  EXPECT_EQ(lengths.begin()->first, 2u);
  EXPECT_EQ(lengths.rbegin()->first, 7u);
  EXPECT_EQ(lengths.size(), 6u);
}

TEST(Koch, ASeedGivesTheSameTextEveryRun) {
  const config::UserSettings settings = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(settings);
  const SendableCheck check(settings, tables);
  std::string a, b, c;
  ASSERT_TRUE(GenerateKoch({3, 1, GroupLength::kFive, 77}, check, &a).ok());
  ASSERT_TRUE(GenerateKoch({3, 1, GroupLength::kFive, 77}, check, &b).ok());
  ASSERT_TRUE(GenerateKoch({3, 1, GroupLength::kFive, 78}, check, &c).ok());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Pinned: the same text with every standard library and compiler (our
  // own distributions over the standard 64-bit Mersenne Twister).
  std::string pinned;
  ASSERT_TRUE(GenerateKoch({3, 0.5, GroupLength::kFive, 1}, check, &pinned).ok());
  EXPECT_EQ(pinned, kPinnedLesson3Seed1);
}

// The text fills the minutes exactly: it plays no longer than asked, and
// one more group (the next the same seed would draw) would play longer.
TEST(Koch, TextFillsTheMinutesExactly) {
  struct Case {
    const char* Name;
    bool Farnsworth;
    double Speed, Effective, End;
    double Minutes;
  };
  const Case cases[] = {
      {"standard 20", false, 20, 20, 0, 1},
      {"farnsworth 25/12", true, 25, 12, 0, 2},
      {"graduating 18 to 30", false, 18, 18, 30, 1.5},
  };
  for (const Case& c : cases) {
    config::UserSettings settings = testing::FreshSettings();
    settings.UseStandard = !c.Farnsworth;
    settings.UseFarnsworth = c.Farnsworth;
    settings.CharacterSpeed = c.Speed;
    settings.EffectiveSpeed = c.Effective;
    settings.EndSpeed = c.End;
    const morse::CodeTables tables = testing::TablesFor(settings);
    const SendableCheck check(settings, tables);
    std::string text, longer;
    ASSERT_TRUE(GenerateKoch({12, c.Minutes, GroupLength::kRandom2To7, 5}, check, &text).ok());
    ASSERT_TRUE(
        GenerateKoch({12, c.Minutes * 2, GroupLength::kRandom2To7, 5}, check, &longer).ok());
    const std::vector<std::string> groups = WordsOf(text);
    std::vector<std::string> more = WordsOf(longer);
    ASSERT_GT(more.size(), groups.size() + 1) << c.Name;
    more.resize(groups.size() + 1);
    ASSERT_TRUE(std::equal(groups.begin(), groups.end(), more.begin())) << c.Name;
    int64_t played = 0, overrun = 0;
    ASSERT_TRUE(PlaylistSamples(groups, settings, tables, &played).ok());
    ASSERT_TRUE(PlaylistSamples(more, settings, tables, &overrun).ok());
    const int64_t target = static_cast<int64_t>(c.Minutes * 60 * 48000);
    EXPECT_LE(played, target) << c.Name;
    EXPECT_GT(overrun, target) << c.Name;
  }
}

}  // namespace
}  // namespace kivo::practice
