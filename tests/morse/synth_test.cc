#include "morse/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "config/settings.h"

namespace kivo::morse {
namespace {

constexpr double kPi = std::numbers::pi;

std::vector<int16_t> Samples(const PCMBuffer& pcm) {
  std::vector<int16_t> out(pcm.size() / 2);
  for (size_t k = 0; k < out.size(); ++k) {
    out[k] = int16_t(uint16_t(pcm[2 * k]) | uint16_t(pcm[2 * k + 1]) << 8);
  }
  return out;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

// The envelope exactly as the sample formulas state it.
double RefEnvelope(int64_t i, int64_t count, int64_t r, double a) {
  if (r < 1) return a;
  if (i < r) return a * (1 - std::cos(kPi * double(i) / double(r))) / 2;
  if (i > count - r) return a * (1 - std::cos(kPi * double(count - i) / double(r))) / 2;
  return a;
}

// Clean live tone: envelope × sine in double, rounded to float, then
// 32767 × u in float.
std::vector<int16_t> RefLive(int64_t count, double freq, double a) {
  const int64_t r = std::min<int64_t>(count / 4, 240);
  std::vector<int16_t> out;
  for (int64_t i = 0; i < count; ++i) {
    float u = float(RefEnvelope(i, count, r, a) * std::sin(2 * kPi * freq * double(i) / 48000));
    out.push_back(int16_t(32767.0f * std::clamp(u, -1.0f, 1.0f)));
  }
  return out;
}

// WAV tone: 32767 × envelope × sine, all in double.
std::vector<int16_t> RefWav(int64_t count, int64_t rate, double freq, double a) {
  const int64_t r = std::min<int64_t>(count / 4, std::llround(0.005 * double(rate)));
  std::vector<int16_t> out;
  for (int64_t i = 0; i < count; ++i) {
    out.push_back(int16_t(32767 * RefEnvelope(i, count, r, a) *
                          std::sin(2 * kPi * freq * double(i) / double(rate))));
  }
  return out;
}

class SynthTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = config::CurrentSettings();
    config::ReplaceSettings(config::UserSettings{});
    SetSynthStateForTesting({});
    ReseedSynthRandomForTesting(1);
  }
  void TearDown() override { config::ReplaceSettings(saved_); }

  static void Set(void (*edit)(config::UserSettings&)) { config::UpdateSettings(edit); }

 private:
  config::UserSettings saved_;
};

TEST_F(SynthTest, ZeroCountGivesNothingAndLeavesTheClock) {
  SetSynthStateForTesting({1.5, 0, 0});
  EXPECT_TRUE(TonePCM(0, 600, 0.5).empty());
  EXPECT_TRUE(SilencePCM(0).empty());
  EXPECT_TRUE(TonePCM16Bit(0, 11025, 600, 0.5).empty());
  EXPECT_EQ(SynthStateForTesting().SynthClock, 1.5);
}

TEST_F(SynthTest, CleanTonesMatchTheFormulasSampleForSample) {
  for (int64_t count : {1, 3, 8, 661, 2000, 48000}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(Samples(TonePCM(count, 701.3, 0.5)), RefLive(count, 701.3, 0.5));
    EXPECT_EQ(Samples(TonePCM16Bit(count, 11025, 701.3, 0.5)), RefWav(count, 11025, 701.3, 0.5));
  }
  // The two precisions really differ somewhere, so the comparison above pins
  // which one each generator uses.
  EXPECT_NE(RefLive(48000, 701.3, 0.5), RefWav(48000, 48000, 701.3, 0.5));
}

TEST_F(SynthTest, CleanToneStaysWithinHalfScaleAndStartsAtZero) {
  const auto s = Samples(TonePCM(4800, 600, 0.5));
  EXPECT_EQ(s.front(), 0);
  EXPECT_LE(Peak(s), 16383);
  EXPECT_GE(Peak(s), 16382);
}

// At a quarter of the sample rate the sine is 0, 1, 0, -1 ..., so odd
// samples show the envelope itself: 16383 at full amplitude.
struct RampCase {
  int64_t Count;
  bool Clicks;
  int64_t LastRamped, FirstFull;  // odd sample indexes
};

TEST_F(SynthTest, LiveRampLengthsAndNoRampWithKeyClicks) {
  const std::vector<RampCase> cases = {
      {8, false, 1, 3},         // r = 2
      {2000, false, 239, 241},  // r = 240
  };
  for (const RampCase& c : cases) {
    SCOPED_TRACE(c.Count);
    const auto s = Samples(TonePCM(c.Count, 12000, 0.5));
    EXPECT_LT(std::abs(s[size_t(c.LastRamped)]), 16383);
    EXPECT_EQ(std::abs(s[size_t(c.FirstFull)]), 16383);
    EXPECT_LT(std::abs(s[size_t(c.Count - c.LastRamped)]), 16383);  // the fall
  }
  Set([](config::UserSettings& u) { u.NoiseKeyClick = true; });
  const auto s = Samples(TonePCM(2000, 12000, 0.5));
  // Between the click zones there is no ramp any more.
  EXPECT_EQ(std::abs(s[133]), 16383);
  EXPECT_EQ(std::abs(s[239]), 16383);
}

TEST_F(SynthTest, WavRampIsFiveMillisecondsOrAQuarter) {
  // 11025 / 4 Hz: odd samples again show the envelope.
  struct Case {
    int64_t Count, LastRamped, FirstFull;
  };
  for (Case c : {Case{661, 53, 55}, Case{100, 23, 25}}) {
    SCOPED_TRACE(c.Count);
    const auto s = Samples(TonePCM16Bit(c.Count, 11025, 11025.0 / 4, 0.5));
    EXPECT_LT(std::abs(s[size_t(c.LastRamped)]), 16383);
    EXPECT_EQ(std::abs(s[size_t(c.FirstFull)]), 16383);
  }
}

TEST_F(SynthTest, KeyClicksOffsetTheFirst132AndLast131Samples) {
  Set([](config::UserSettings& u) { u.NoiseKeyClick = true; });
  const int64_t count = 2000;
  const auto s = Samples(TonePCM(count, 600, 0.5));
  const auto clean = RefLive(count, 600, 0.5);
  int clipped = 0;
  for (int64_t i = 0; i < count; ++i) {
    const bool zone = i < 132 || i > count - 132;
    if (zone) {
      EXPECT_GE(s[size_t(i)], 3276) << i;  // at least 0.1 of full scale
      clipped += s[size_t(i)] == 32767;
    } else if (i >= 240 && i <= count - 240) {
      EXPECT_EQ(s[size_t(i)], clean[size_t(i)]) << i;  // unramped middle
    }
  }
  EXPECT_GT(clipped, 50);
  // The samples just inside the zones carry no offset: the bare sine (no
  // ramp either, with key clicks on).
  for (int64_t i : {int64_t{132}, count - 132}) {
    const float u = float(0.5 * std::sin(2 * kPi * 600 * double(i) / 48000));
    EXPECT_EQ(s[size_t(i)], int16_t(32767.0f * std::clamp(u, -1.0f, 1.0f))) << i;
  }
}

TEST_F(SynthTest, SilenceIsThreeWithoutStatic) {
  const PCMBuffer pcm = SilencePCM(100);
  ASSERT_EQ(pcm.size(), 200u);
  for (size_t k = 0; k < pcm.size(); k += 2) {
    EXPECT_EQ(pcm[k], 3);
    EXPECT_EQ(pcm[k + 1], 0);
  }
}

TEST_F(SynthTest, ClockAdvancesAcrossTonesAndSilencesAndPersists) {
  TonePCM(4800, 600, 0.5);
  SilencePCM(2400);
  TonePCM(24000, 600, 0.5);
  EXPECT_DOUBLE_EQ(SynthStateForTesting().SynthClock, 0.1 + 0.05 + 0.5);
  TonePCM16Bit(11025, 11025, 600, 0.5);  // the clean generator keeps no state
  EXPECT_DOUBLE_EQ(SynthStateForTesting().SynthClock, 0.65);
}

TEST_F(SynthTest, SpeedDriftFollowsANineteenSecondCycle) {
  Set([](config::UserSettings& u) { u.NoiseSpeedDriftLevel = 3; });
  struct Case {
    double Clock;
    double Factor;
  };
  for (Case c : {Case{0, 1.0}, Case{19.0 / 4, 1.3}, Case{19.0 * 3 / 4, 0.7}, Case{19, 1.0}}) {
    SCOPED_TRACE(c.Clock);
    SetSynthStateForTesting({c.Clock, 0, 0});
    EXPECT_NEAR(double(TonePCM(1000, 600, 0.5).size() / 2), 1000 * c.Factor, 1);
    SetSynthStateForTesting({c.Clock, 0, 0});
    const size_t silence = SilencePCM(1000).size() / 2;
    EXPECT_NEAR(double(silence), 1000 * c.Factor, 1);
    EXPECT_DOUBLE_EQ(SynthStateForTesting().SynthClock, c.Clock + double(silence) / 48000);
  }
  // Any other level counts as Off.
  Set([](config::UserSettings& u) { u.NoiseSpeedDriftLevel = 4; });
  SetSynthStateForTesting({19.0 / 4, 0, 0});
  EXPECT_EQ(SilencePCM(1000).size(), 2000u);
}

TEST_F(SynthTest, ToneDriftShiftsTheFrequencyPerElement) {
  Set([](config::UserSettings& u) { u.NoiseToneDriftLevel = 3; });
  SetSynthStateForTesting({25.0 / 4, 0, 0});  // sine at its top: +60 Hz
  EXPECT_EQ(Samples(TonePCM(2000, 600, 0.5)), RefLive(2000, 660, 0.5));
}

TEST_F(SynthTest, SevereFadingSweepsTheAmplitudeAndLeavesTheHiss) {
  Set([](config::UserSettings& u) { u.NoiseFadingLevel = 3; });
  SetSynthStateForTesting({15.0 / 4, 0, 0});
  EXPECT_EQ(Peak(Samples(TonePCM(4800, 600, 0.5))), 16383);
  SetSynthStateForTesting({15.0 * 3 / 4, 0, 0});
  EXPECT_NEAR(Peak(Samples(TonePCM(4800, 600, 0.5))), 0.05 * 16383, 2);
  // Silence carries the hiss at its full level whatever the fading.
  Set([](config::UserSettings& u) { u.NoiseStaticLevel = 3; });
  SetSynthStateForTesting({15.0 * 3 / 4, 0, 0});
  EXPECT_GT(Peak(Samples(SilencePCM(4800))), int(0.35 * 32767));
}

TEST_F(SynthTest, StaticIsBoundedAndReproducibleFromTheSeed) {
  Set([](config::UserSettings& u) { u.NoiseStaticLevel = 1; });
  ReseedSynthRandomForTesting(42);
  const auto a = Samples(SilencePCM(48000));
  const auto t1 = Samples(TonePCM(4800, 600, 0.5));
  SetSynthStateForTesting({});
  ReseedSynthRandomForTesting(42);
  EXPECT_EQ(Samples(SilencePCM(48000)), a);
  EXPECT_EQ(Samples(TonePCM(4800, 600, 0.5)), t1);
  ReseedSynthRandomForTesting(43);
  EXPECT_NE(Samples(SilencePCM(48000)), a);
  // Light hiss without a crash stays within 0.05 of full scale (a silent
  // crash that never ends keeps real ones from starting).
  SetSynthStateForTesting({0, int64_t(1) << 40, 0.0f});
  const auto b = Samples(SilencePCM(48000));
  EXPECT_LE(Peak(b), int(0.05f * 32767));
  EXPECT_GT(Peak(b), int(0.04f * 32767));
}

TEST_F(SynthTest, ACrashRunsOnAcrossCalls) {
  Set([](config::UserSettings& u) { u.NoiseStaticLevel = 1; });
  SetSynthStateForTesting({0, 1000, 0.6f});
  const auto loud = Samples(SilencePCM(600));
  EXPECT_EQ(SynthStateForTesting().CrashSamplesLeft, 400);
  EXPECT_GT(Peak(loud), int(0.5 * 32767));  // 0.65 × x at the loudest
  TonePCM(300, 600, 0.5);
  EXPECT_EQ(SynthStateForTesting().CrashSamplesLeft, 100);
  EXPECT_FLOAT_EQ(SynthStateForTesting().CrashLevel, 0.6f);
}

TEST_F(SynthTest, CrashesStartAboutOncePerHundredThousandSamples) {
  Set([](config::UserSettings& u) { u.NoiseStaticLevel = 2; });
  int crashes = 0;
  int64_t samples = 0;
  while (samples < 4'000'000) {
    SilencePCM(1);
    ++samples;
    const SynthState st = SynthStateForTesting();
    if (st.CrashSamplesLeft > 0) {
      ++crashes;
      EXPECT_LT(st.CrashSamplesLeft, 24000);
      EXPECT_GE(st.CrashLevel, 0.2f);  // 0.1 × level + 0.6 × draw
      EXPECT_LT(st.CrashLevel, 0.8f);
      samples += st.CrashSamplesLeft;
      SetSynthStateForTesting({st.SynthClock, 0, 0});
    }
  }
  EXPECT_GT(crashes, 20);
  EXPECT_LT(crashes, 70);
}

}  // namespace
}  // namespace kivo::morse
