#include "morse/timing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"

namespace kivo::morse {
namespace {

enum class Mode { Standard, Farnsworth, Wordsworth };

config::UserSettings Settings(Mode mode, double speed, double effective) {
  config::UserSettings s;
  s.UseStandard = mode == Mode::Standard;
  s.UseFarnsworth = mode == Mode::Farnsworth;
  s.UseWordsworth = mode == Mode::Wordsworth;
  s.CharacterSpeed = speed;
  s.EffectiveSpeed = effective;
  s.Tone = 600;
  s.IWRSpeed = 30;
  s.IWRTone = 700;
  return s;
}

struct TimingCase {
  const char* Name;
  Mode Spacing;
  double Speed, Effective;
  bool IWREnabled, IWRWord;
  Timing Want;
};

TEST(GetTiming, ModesAndRecognitionWords) {
  const std::vector<TimingCase> cases = {
      {"standard 20", Mode::Standard, 20, 20, false, false, {600, 0.06, 0.18, 0.06, 0.18, 0.42}},
      {"standard ignores effective",
       Mode::Standard,
       20,
       10,
       false,
       false,
       {600, 0.06, 0.18, 0.06, 0.18, 0.42}},
      {"farnsworth 20/10",
       Mode::Farnsworth,
       20,
       10,
       false,
       false,
       {600, 0.06, 0.18, 0.06, 0.36, 0.84}},
      {"wordsworth 20/10",
       Mode::Wordsworth,
       20,
       10,
       false,
       false,
       {600, 0.06, 0.18, 0.06, 0.18, 0.84}},
      {"recognised word, IWR on",
       Mode::Farnsworth,
       20,
       10,
       true,
       true,
       {700, 0.04, 0.12, 0.04, 0.12, 0.28}},
      {"recognised word, IWR off",
       Mode::Farnsworth,
       20,
       10,
       false,
       true,
       {600, 0.06, 0.18, 0.06, 0.18, 0.84}},
      {"IWR on, plain word",
       Mode::Farnsworth,
       20,
       10,
       true,
       false,
       {600, 0.06, 0.18, 0.06, 0.36, 0.84}},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    config::UserSettings s = Settings(c.Spacing, c.Speed, c.Effective);
    s.IWREnabled = c.IWREnabled;
    const Timing t = GetTiming(c.IWRWord, s);
    EXPECT_EQ(t.Tone, c.Want.Tone);
    EXPECT_DOUBLE_EQ(t.Dit, c.Want.Dit);
    EXPECT_DOUBLE_EQ(t.Dah, c.Want.Dah);
    EXPECT_DOUBLE_EQ(t.ElementGap, c.Want.ElementGap);
    EXPECT_DOUBLE_EQ(t.CharGap, c.Want.CharGap);
    EXPECT_DOUBLE_EQ(t.WordGap, c.Want.WordGap);
  }
}

struct ModeCase {
  bool Farnsworth, Wordsworth, Standard;
  const char* Text;  // nullptr: valid
};

TEST(ValidateTimingSelection, ExactlyOneModeOrTheFatalText) {
  const std::string prefix =
      "FATAL: Invalid timing configuration. Exactly one mode must be true. Current state -> ";
  const std::vector<ModeCase> cases = {
      {true, false, false, nullptr},
      {false, true, false, nullptr},
      {false, false, true, nullptr},
      {true, true, false, "Farnsworth: true, Wordsworth: true, Standard: false"},
      {false, false, false, "Farnsworth: false, Wordsworth: false, Standard: false"},
      {true, true, true, "Farnsworth: true, Wordsworth: true, Standard: true"},
      {false, true, true, "Farnsworth: false, Wordsworth: true, Standard: true"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Farnsworth << c.Wordsworth << c.Standard);
    if (!c.Text) {
      EXPECT_NO_THROW(validateTimingSelection(c.Farnsworth, c.Wordsworth, c.Standard));
      continue;
    }
    try {
      validateTimingSelection(c.Farnsworth, c.Wordsworth, c.Standard);
      ADD_FAILURE() << "no error";
    } catch (const TimingModeError& e) {
      EXPECT_EQ(e.what(), prefix + c.Text);
    }
  }
}

// The gaps are 3 and 7 dits as the real numbers mean them (3.6 / effective,
// 8.4 / effective), not 3 × (1.2 / effective) with its extra rounding.
TEST(GetTiming, GapsAreComputedFromTheWholeConstant) {
  for (double effective : {5.0, 10.0, 13.0, 20.0, 27.5}) {
    const Timing t = GetTiming(false, Settings(Mode::Farnsworth, 30, effective));
    EXPECT_EQ(t.CharGap, 3.6 / effective) << effective;
    EXPECT_EQ(t.WordGap, 8.4 / effective) << effective;
  }
  EXPECT_EQ(GetTiming(false, Settings(Mode::Standard, 20, 20)).CharGap, 0.18);
}

TEST(GetTiming, InvalidModeThrowsTheDedicatedError) {
  config::UserSettings s = Settings(Mode::Farnsworth, 20, 10);
  s.UseWordsworth = true;
  EXPECT_THROW(GetTiming(false, s), TimingModeError);
  s = Settings(Mode::Standard, 20, 20);
  s.UseStandard = false;
  EXPECT_THROW(GetTiming(true, s), TimingModeError);
  // It is a runtime_error, so the crash guards' catch-all sees its text.
  EXPECT_THROW(GetTiming(true, s), std::runtime_error);
}

TEST(ApplyGraduatingSpeed, RisesLinearlyAndScalesEffectiveAndRecognitionSpeeds) {
  config::UserSettings base = Settings(Mode::Farnsworth, 20, 10);
  base.EndSpeed = 30;
  const double want_char[] = {20, 22.5, 25, 27.5, 30};
  const double want_eff[] = {10, 11.25, 12.5, 13.75, 15};
  const double want_iwr[] = {30, 33.75, 37.5, 41.25, 45};
  for (size_t i = 0; i < 5; ++i) {
    config::UserSettings s = base;
    ApplyGraduatingSpeed(s, i, 5);
    EXPECT_DOUBLE_EQ(s.CharacterSpeed, want_char[i]) << i;
    EXPECT_DOUBLE_EQ(s.EffectiveSpeed, want_eff[i]) << i;
    EXPECT_DOUBLE_EQ(s.IWRSpeed, want_iwr[i]) << i;
    EXPECT_EQ(s.Tone, base.Tone);
    EXPECT_EQ(s.IWRTone, base.IWRTone);
  }
}

TEST(ApplyGraduatingSpeed, NothingChangesWithoutARiseOrForOneWord) {
  struct Case {
    double End;
    size_t N;
  };
  for (Case c : {Case{20, 5}, Case{15, 5}, Case{30, 1}, Case{0, 3}}) {
    config::UserSettings s = Settings(Mode::Farnsworth, 20, 10);
    s.EndSpeed = c.End;
    const config::UserSettings before = s;
    ApplyGraduatingSpeed(s, 0, c.N);
    EXPECT_EQ(s, before) << c.End << " " << c.N;
    if (c.N > 1) {
      ApplyGraduatingSpeed(s, c.N - 1, c.N);
      EXPECT_EQ(s, before) << c.End << " " << c.N;
    }
  }
}

TEST(GetSpeedBlock, ModeLetterAndOneDecimal) {
  struct Case {
    Mode Spacing;
    double Speed, Effective;
    const char* Want;
  };
  const std::vector<Case> cases = {
      {Mode::Standard, 20, 20, "S20"},
      {Mode::Standard, 20, 10, "S20"},
      {Mode::Farnsworth, 18, 5, "F18_5"},
      {Mode::Wordsworth, 25, 12.25, "W25_12.3"},
      {Mode::Farnsworth, 22.45, 12.5, "F22.5_12.5"},
      {Mode::Farnsworth, 20.04, 9.96, "F20_10"},
  };
  for (const Case& c : cases) {
    // The arguments give the speeds; the mode is the settings' spacing.
    EXPECT_EQ(getSpeedBlock(c.Speed, c.Effective, SpacingOf(Settings(c.Spacing, 99, 99))), c.Want);
  }
  // Wordsworth wins over Farnsworth when a hand-edited file sets both.
  config::UserSettings both = Settings(Mode::Farnsworth, 20, 10);
  both.UseWordsworth = true;
  EXPECT_EQ(getSpeedBlock(20, 10, SpacingOf(both)), "W20_10");
}

TEST(TimingFor, GivesWhatGetTimingGivesForTheSameSettings) {
  struct Case {
    Mode Spacing;
    SpacingMode As;
  };
  for (Case c : {Case{Mode::Standard, SpacingMode::kStandard},
                 Case{Mode::Farnsworth, SpacingMode::kFarnsworth},
                 Case{Mode::Wordsworth, SpacingMode::kWordsworth}}) {
    for (double eff : {20.0, 12.5, 5.0}) {
      const config::UserSettings s = Settings(c.Spacing, 25, eff);
      const Timing want = GetTiming(false, s);
      const Timing got = TimingFor(25, eff, c.As, s.Tone);
      EXPECT_EQ(got.Tone, want.Tone);
      EXPECT_EQ(got.Dit, want.Dit);
      EXPECT_EQ(got.Dah, want.Dah);
      EXPECT_EQ(got.ElementGap, want.ElementGap);
      EXPECT_EQ(got.CharGap, want.CharGap) << eff;
      EXPECT_EQ(got.WordGap, want.WordGap) << eff;
    }
  }
}

TEST(GraduatedSpeedTest, AStraightLineFromTheFirstWordToTheLast) {
  EXPECT_EQ(GraduatedSpeed(20, 30, 0, 11), 20);
  EXPECT_EQ(GraduatedSpeed(20, 30, 4, 11), 24);
  EXPECT_EQ(GraduatedSpeed(20, 30, 10, 11), 30);
  EXPECT_EQ(GraduatedSpeed(20, 30, 0, 1), 20);
  EXPECT_EQ(GraduatedSpeed(20, 30, 0, 0), 20);
}

}  // namespace
}  // namespace kivo::morse
