#include "drills/drill_sound.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kivo::drills
