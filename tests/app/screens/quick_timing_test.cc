// F5-F8 on settings records: one step within the Timing dialog's ranges,
// with the speeds that must stay on either side of the character speed.
#include "app/screens/quick_timing.h"

#include <gtest/gtest.h>

#include "config/settings_bounds.h"

namespace kivo::app {
namespace {

using ui::Key;

config::UserSettings Settings(double character, double effective, int64_t tone, bool farnsworth,
                              bool iwr = false, double iwr_speed = 30) {
  config::UserSettings s;
  s.UseStandard = !farnsworth;
  s.UseFarnsworth = farnsworth;
  s.CharacterSpeed = character;
  s.EffectiveSpeed = effective;
  s.Tone = tone;
  s.IWREnabled = iwr;
  s.IWRSpeed = iwr_speed;
  return s;
}

TEST(QuickTimingTest, OneStepWithinTheDialogsRanges) {
  struct Case {
    const char* Name;
    config::UserSettings In;
    ui::Key Press;
    double Character, Effective;
    int64_t Tone;
    double IWRSpeed;
  };
  const Case cases[] = {
      {"F6 raises", Settings(20, 15, 600, false), Key::kF6, 21, 15, 600, 30},
      {"F5 lowers", Settings(20, 15, 600, false), Key::kF5, 19, 15, 600, 30},
      {"a fraction stays", Settings(20.5, 15, 600, false), Key::kF6, 21.5, 15, 600, 30},
      {"F8 raises the tone", Settings(20, 15, 600, false), Key::kF8, 20, 15, 610, 30},
      {"F7 lowers the tone", Settings(20, 15, 600, false), Key::kF7, 20, 15, 590, 30},
      {"top speed", Settings(250, 15, 600, false), Key::kF6, 250, 15, 600, 30},
      {"bottom speed", Settings(10, 5, 600, false), Key::kF5, 10, 5, 600, 30},
      {"near the top", Settings(249.5, 15, 600, false), Key::kF6, 250, 15, 600, 30},
      {"top tone", Settings(20, 15, 2000, false), Key::kF8, 20, 15, 2000, 30},
      {"bottom tone", Settings(20, 15, 200, false), Key::kF7, 20, 15, 200, 30},
      {"near the bottom tone", Settings(20, 15, 205, false), Key::kF7, 20, 15, 200, 30},
      // A hand-edited value outside the range is not pushed further out,
      // and a step back towards the range brings it in.
      {"5 wpm lowered", Settings(5, 4, 600, false), Key::kF5, 5, 4, 600, 30},
      {"5 wpm raised", Settings(5, 4, 600, false), Key::kF6, 10, 4, 600, 30},
      {"3000 Hz raised", Settings(20, 15, 3000, false), Key::kF8, 20, 15, 3000, 30},
      // Farnsworth: the effective speed stays below the character speed.
      {"Farnsworth follows", Settings(16, 15, 600, true), Key::kF5, 15, 14, 600, 30},
      {"Farnsworth below", Settings(20, 15, 600, true), Key::kF5, 19, 15, 600, 30},
      {"Farnsworth floor", Settings(10, 5, 600, true), Key::kF5, 10, 5, 600, 30},
      {"Standard leaves it", Settings(16, 16, 600, false), Key::kF5, 15, 16, 600, 30},
      // Word recognition on: its speed stays above the character speed.
      {"IWR follows", Settings(29.5, 15, 600, false, true, 30), Key::kF6, 30.5, 15, 600, 31.5},
      {"IWR off", Settings(29.5, 15, 600, false, false, 30), Key::kF6, 30.5, 15, 600, 30},
  };
  for (const Case& c : cases) {
    const std::optional<QuickTimingChange> got = QuickTiming(c.In, c.Press);
    ASSERT_TRUE(got.has_value()) << c.Name;
    EXPECT_DOUBLE_EQ(got->Settings.CharacterSpeed, c.Character) << c.Name;
    EXPECT_DOUBLE_EQ(got->Settings.EffectiveSpeed, c.Effective) << c.Name;
    EXPECT_EQ(got->Settings.Tone, c.Tone) << c.Name;
    EXPECT_DOUBLE_EQ(got->Settings.IWRSpeed, c.IWRSpeed) << c.Name;
    EXPECT_EQ(got->Settings.UseFarnsworth, c.In.UseFarnsworth) << c.Name;
  }
}

TEST(QuickTimingTest, StatusNamesTheNewValue) {
  EXPECT_EQ(QuickTiming(Settings(20, 15, 600, false), Key::kF6)->Status,
            " [#00FF00]Character Speed: 21 wpm");
  EXPECT_EQ(QuickTiming(Settings(20, 15, 600, true), Key::kF6)->Status,
            " [#00FF00]Character Speed: 21 wpm, Effective Speed: 15 wpm");
  EXPECT_EQ(QuickTiming(Settings(20, 15, 600, false), Key::kF7)->Status, " [#00FF00]Tone: 590 Hz");
}

TEST(QuickTimingTest, OtherKeysChangeNothing) {
  for (Key k : {Key::kF1, Key::kF4, Key::kF9, Key::kEnter}) {
    EXPECT_FALSE(QuickTiming(Settings(20, 15, 600, false), k).has_value());
  }
}

}  // namespace
}  // namespace kivo::app
