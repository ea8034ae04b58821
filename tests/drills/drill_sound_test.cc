#include "drills/drill_sound.h"

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "drills/icr_sets.h"
#include "tests/practice/testing/practice_settings.h"

namespace kivo::drills {
namespace {

// At 20 wpm a dit is 2 880 samples; the response time starts where the last
// element ends, before the word gap.
TEST(DrillSound, EndSampleIsTheEndOfTheLastElement) {
  const config::UserSettings settings = practice::testing::FreshSettings();
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const morse::Timing timing = morse::GetTiming(false, settings);
  struct Case {
    const char* Text;
    int64_t EndSample;
  };
  const Case cases[] = {
      {"E", 2880},
      {"K", 3 * 2880 + 2880 + 2880 + 2880 + 3 * 2880},
      {"EE", 2880 + 3 * 2880 + 2880},  // a character gap between the two
  };
  for (const Case& c : cases) {
    morse::SignalGenerator generator;
    const DrillSound sound = RenderDrillSound(c.Text, timing, tables, generator);
    EXPECT_EQ(sound.EndSample, c.EndSample) << c.Text;
    int64_t before_gap = 0;
    for (size_t i = 0; i + 1 < sound.Blocks.size(); ++i)
      before_gap += static_cast<int64_t>(sound.Blocks[i].samples.size() / 2);
    EXPECT_EQ(before_gap, c.EndSample) << c.Text;
    EXPECT_EQ(sound.Blocks.back().samples.size() / 2, 7u * 2880) << c.Text;
  }
}

// Every character of every drill set, European ones and extended
// punctuation included, at speeds across the whole range: the response time
// starts where the character's last element ends (its elements and the gaps
// between them, each a whole number of samples), and the word gap follows.
TEST(DrillSound, EndSampleIsTheEndOfTheLastElementForEveryCharacterAndSpeed) {
  config::UserSettings settings = practice::testing::FreshSettings();
  settings.UseEuropeanChars = true;
  settings.UseExtendedPunctuation = true;
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const practice::SendableCheck check(settings, tables);
  std::vector<std::string> characters;
  for (IcrSet set : {IcrSet::kLetters, IcrSet::kDigits, IcrSet::kPunctuation})
    for (const std::string& c : IcrCharacters(set, 1, {}, check)) characters.push_back(c);
  for (const char* c : {"\u00c4", "\u00d6", "\u00dc", "\u00c9", "\u00d1"})
    if (check.Fits(c)) characters.push_back(c);
  ASSERT_GE(characters.size(), 50u);
  for (int wpm : {10, 13, 20, 37, 60, 120, 250}) {
    settings.CharacterSpeed = wpm;
    settings.EffectiveSpeed = wpm;
    const morse::Timing timing = morse::GetTiming(false, settings);
    for (const std::string& c : characters) {
      morse::SignalGenerator generator;
      const int64_t rate = generator.Rate();
      size_t length = 0;
      const std::string* code = tables.CodeOf(utf8::DecodeAt(c, 0, &length));
      ASSERT_NE(code, nullptr) << c;
      int64_t want = 0;
      for (size_t i = 0; i < code->size(); ++i) {
        want += morse::SampleCount((*code)[i] == '.' ? timing.Dit : timing.Dah, rate);
        if (i + 1 < code->size()) want += morse::SampleCount(timing.ElementGap, rate);
      }
      const DrillSound sound = RenderDrillSound(c, timing, tables, generator);
      EXPECT_EQ(sound.EndSample, want) << c << " at " << wpm << " wpm";
      ASSERT_FALSE(sound.Blocks.empty());
      EXPECT_EQ(static_cast<int64_t>(sound.Blocks.back().samples.size() / 2),
                morse::SampleCount(timing.WordGap, rate))
          << c << " at " << wpm << " wpm";
    }
  }
}

}  // namespace
}  // namespace kivo::drills
