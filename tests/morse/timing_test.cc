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
  const char* name;
  Mode mode;
  double speed, effective;
  bool iwrEnabled, iwrWord;
  Timing want;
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
    SCOPED_TRACE(c.name);
    config::UserSettings s = Settings(c.mode, c.speed, c.effective);
    s.IWREnabled = c.iwrEnabled;
    const Timing t = GetTiming(c.iwrWord, s);
    EXPECT_EQ(t.Tone, c.want.Tone);
    EXPECT_DOUBLE_EQ(t.Dit, c.want.Dit);
    EXPECT_DOUBLE_EQ(t.Dah, c.want.Dah);
    EXPECT_DOUBLE_EQ(t.ElementGap, c.want.ElementGap);
    EXPECT_DOUBLE_EQ(t.CharGap, c.want.CharGap);
    EXPECT_DOUBLE_EQ(t.WordGap, c.want.WordGap);
  }
}

struct ModeCase {
  bool farnsworth, wordsworth, standard;
  const char* text;  // nullptr: valid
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
    SCOPED_TRACE(testing::Message() << c.farnsworth << c.wordsworth << c.standard);
    if (!c.text) {
      EXPECT_NO_THROW(validateTimingSelection(c.farnsworth, c.wordsworth, c.standard));
      continue;
    }
    try {
      validateTimingSelection(c.farnsworth, c.wordsworth, c.standard);
      ADD_FAILURE() << "no error";
    } catch (const TimingModeError& e) {
      EXPECT_EQ(e.what(), prefix + c.text);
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
  const double wantChar[] = {20, 22.5, 25, 27.5, 30};
  const double wantEff[] = {10, 11.25, 12.5, 13.75, 15};
  const double wantIWR[] = {30, 33.75, 37.5, 41.25, 45};
  for (size_t i = 0; i < 5; ++i) {
    config::UserSettings s = base;
    ApplyGraduatingSpeed(s, i, 5);
    EXPECT_DOUBLE_EQ(s.CharacterSpeed, wantChar[i]) << i;
    EXPECT_DOUBLE_EQ(s.EffectiveSpeed, wantEff[i]) << i;
    EXPECT_DOUBLE_EQ(s.IWRSpeed, wantIWR[i]) << i;
    EXPECT_EQ(s.Tone, base.Tone);
    EXPECT_EQ(s.IWRTone, base.IWRTone);
  }
}

TEST(ApplyGraduatingSpeed, NothingChangesWithoutARiseOrForOneWord) {
  struct Case {
    double end;
    size_t n;
  };
  for (Case c : {Case{20, 5}, Case{15, 5}, Case{30, 1}, Case{0, 3}}) {
    config::UserSettings s = Settings(Mode::Farnsworth, 20, 10);
    s.EndSpeed = c.end;
    const config::UserSettings before = s;
    ApplyGraduatingSpeed(s, 0, c.n);
    EXPECT_EQ(s, before) << c.end << " " << c.n;
    if (c.n > 1) {
      ApplyGraduatingSpeed(s, c.n - 1, c.n);
      EXPECT_EQ(s, before) << c.end << " " << c.n;
    }
  }
}

TEST(GetSpeedBlock, ModeLetterFromLiveSettingsAndOneDecimal) {
  struct Case {
    Mode mode;
    double speed, effective;
    const char* want;
  };
  const std::vector<Case> cases = {
      {Mode::Standard, 20, 20, "S20"},
      {Mode::Standard, 20, 10, "S20"},
      {Mode::Farnsworth, 18, 5, "F18_5"},
      {Mode::Wordsworth, 25, 12.25, "W25_12.3"},
      {Mode::Farnsworth, 22.45, 12.5, "F22.5_12.5"},
      {Mode::Farnsworth, 20.04, 9.96, "F20_10"},
  };
  const config::UserSettings saved = config::CurrentSettings();
  for (const Case& c : cases) {
    config::ReplaceSettings(Settings(c.mode, 99, 99));
    // The arguments give the speeds; only the mode comes from the settings.
    EXPECT_EQ(getSpeedBlock(c.speed, c.effective), c.want);
  }
  // Wordsworth wins over Farnsworth when a hand-edited file sets both.
  config::UserSettings both = Settings(Mode::Farnsworth, 20, 10);
  both.UseWordsworth = true;
  config::ReplaceSettings(both);
  EXPECT_EQ(getSpeedBlock(20, 10), "W20_10");
  config::ReplaceSettings(saved);
}

}  // namespace
}  // namespace kivo::morse
