#include "practice/send_duration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "morse/timing.h"
#include "testing/practice_settings.h"

namespace kivo::practice {
namespace {

// PARIS is 50 dit lengths with its word gap: 31 of elements and element
// gaps, 4 character gaps of 3 and the word gap of 7.
TEST(SendDuration, ParisTakesFiftyDitsAtTheCharacterSpeed) {
  config::UserSettings s = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(s);
  EXPECT_EQ(WordSamples("PARIS", morse::GetTiming(false, s), tables), 50 * 2880);  // 20 wpm
  s.UseStandard = false;
  s.UseFarnsworth = true;
  s.EffectiveSpeed = 10;  // gaps at 10 wpm: 5760 samples a dit
  EXPECT_EQ(WordSamples("PARIS", morse::GetTiming(false, s), tables),
            31 * 2880 + 4 * 3 * 5760 + 7 * 5760);
}

TEST(SendDuration, BKSoundsAsBAndK) {
  config::UserSettings s = testing::FreshSettings();
  s.Playprosigns = true;
  const morse::CodeTables tables = testing::TablesFor(s);
  const morse::Timing t = morse::GetTiming(false, s);
  EXPECT_EQ(WordSamples("<BK>", t, tables), WordSamples("BK", t, tables));
}

TEST(SendDuration, PlaylistAddsEveryWordWithItsGraduatedSpeed) {
  config::UserSettings s = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(s);
  int64_t samples = 0;
  ASSERT_TRUE(PlaylistSamples({"PARIS", "PARIS"}, s, tables, &samples).ok());
  EXPECT_EQ(samples, 2 * 50 * 2880);
  s.EndSpeed = 40;  // the second word at 40 wpm: half the length
  ASSERT_TRUE(PlaylistSamples({"PARIS", "PARIS"}, s, tables, &samples).ok());
  EXPECT_EQ(samples, 50 * 2880 + 50 * 1440);
}

TEST(SendDuration, UnusableTimingSettingsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<const char*, std::function<void(config::UserSettings&)>>> cases = {
      {"no mode", [](config::UserSettings& s) { s.UseStandard = false; }},
      {"two modes", [](config::UserSettings& s) { s.UseFarnsworth = true; }},
      {"speed 0", [](config::UserSettings& s) { s.CharacterSpeed = 0; }},
      {"speed NaN", [&](config::UserSettings& s) { s.CharacterSpeed = nan; }},
      {"speed infinite", [&](config::UserSettings& s) { s.CharacterSpeed = inf; }},
      {"speed tiny", [](config::UserSettings& s) { s.CharacterSpeed = 1e-9; }},
      {"farnsworth effective 0",
       [](config::UserSettings& s) {
         s.UseStandard = false;
         s.UseFarnsworth = true;
         s.EffectiveSpeed = 0;
       }},
      {"end speed infinite", [&](config::UserSettings& s) { s.EndSpeed = inf; }},
  };
  for (const auto& [name, edit] : cases) {
    config::UserSettings s = testing::FreshSettings();
    edit(s);
    const morse::CodeTables tables = testing::TablesFor(s);
    EXPECT_FALSE(CheckTimingSettings(s).ok()) << name;
    std::vector<std::string> groups;
    EXPECT_FALSE(FillSeconds([] { return std::string("K"); }, 60, s, tables, &groups).ok()) << name;
    EXPECT_TRUE(groups.empty()) << name;
  }
  EXPECT_TRUE(CheckTimingSettings(testing::FreshSettings()).ok());
}

TEST(SendDuration, FillKeepsOneGroupWhenEvenThatIsTooLong) {
  const config::UserSettings s = testing::FreshSettings();
  const morse::CodeTables tables = testing::TablesFor(s);
  std::vector<std::string> groups;
  ASSERT_TRUE(FillSeconds([] { return std::string("PARIS"); }, 1, s, tables, &groups).ok());
  EXPECT_EQ(groups, std::vector<std::string>{"PARIS"});
  groups.clear();
  ASSERT_TRUE(FillSeconds([] { return std::string("PARIS"); }, 9, s, tables, &groups).ok());
  EXPECT_EQ(groups.size(), 3u);  // 3 s each at 20 wpm: exactly three fit
}

// With graduating speed the one group still stays when it alone is too long.
TEST(SendDuration, FillKeepsOneGroupAtGraduatingSpeed) {
  config::UserSettings s = testing::FreshSettings();
  s.EndSpeed = 40;
  const morse::CodeTables tables = testing::TablesFor(s);
  std::vector<std::string> groups;
  ASSERT_TRUE(FillSeconds([] { return std::string("PARIS"); }, 1, s, tables, &groups).ok());
  EXPECT_EQ(groups, std::vector<std::string>{"PARIS"});
}

}  // namespace
}  // namespace kivo::practice
