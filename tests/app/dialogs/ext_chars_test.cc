#include "app/dialogs/ext_chars.h"

#include <gtest/gtest.h>

#include "app/dialogs/impairment_levels.h"

namespace kivo::app {
namespace {

std::vector<bool> Ticked(std::initializer_list<int> boxes) {  // 1-based, as on screen
  std::vector<bool> ticks(16, false);
  for (int b : boxes) ticks[static_cast<size_t>(b - 1)] = true;
  return ticks;
}

TEST(ExtCharsTest, TableOrderAndLabels) {
  ASSERT_EQ(kExtChars.size(), 16u);
  EXPECT_EQ(kExtChars[0].Rune, U'\u00C4');
  EXPECT_EQ(kExtChars[0].Name, "Ä (Euro: A-umlaut)");
  EXPECT_EQ(kExtChars[9].Name, "È (Euro: E-grave)");
  EXPECT_EQ(kExtChars[10].Name, "Ĉ (Esp: C-circumflex)");
  EXPECT_EQ(kExtChars[15].Rune, U'\u016C');
  EXPECT_EQ(kExtChars[15].Name, "Ŭ (Esp: U-breve)");
  EXPECT_EQ(SkipsFromTicks(std::vector<bool>(16, true)), "ÄÖÜÉÁÅÇÑÀÈĈĜĤĴŜŬ");
}

TEST(ExtCharsTest, WorkingCopyRoundTrip) {
  struct Case {
    const char* Skips;
    std::vector<bool> Ticks;
    const char* Saved;
  };
  const Case cases[] = {
      {"ĈÄ", Ticked({1, 11}), "ÄĈ"}, {"ÄĈŬ", Ticked({1, 11, 16}), "ÄĈŬ"},
      {"", Ticked({}), ""},          {"Ø", Ticked({}), ""},  // outside the table: dropped
      {"äĉ x Ä", Ticked({1}), "Ä"},                          // lower case ticks nothing
      {"ÄÄÄ", Ticked({1}), "Ä"},
  };
  for (const Case& c : cases) {
    std::vector<bool> ticks = TicksFromSkips(c.Skips);
    EXPECT_EQ(ticks, c.Ticks) << c.Skips;
    EXPECT_EQ(SkipsFromTicks(ticks), c.Saved) << c.Skips;
  }
}

TEST(ImpairmentLevelsTest, StoredLevelToOption) {
  EXPECT_EQ(kImpairmentOptions[0], "Off");
  EXPECT_EQ(kImpairmentOptions[3], "Severe");
  const std::pair<int64_t, int> cases[] = {{0, 0}, {1, 1},  {2, 2}, {3, 3},
                                           {4, 0}, {-1, 0}, {99, 0}};
  for (auto [level, option] : cases) EXPECT_EQ(ImpairmentOptionIndex(level), option) << level;
}

}  // namespace
}  // namespace kivo::app
