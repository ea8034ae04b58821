#include "morse/signal_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "morse/fading_stage.h"
#include "morse/impairments.h"
#include "morse/key_click_stage.h"
#include "morse/speed_drift_stage.h"
#include "morse/static_stage.h"
#include "morse/synth.h"
#include "morse/tone_drift_stage.h"

namespace kivo::morse {
namespace {

constexpr double kPi = std::numbers::pi;

std::vector<int16_t> Samples(const PCMBuffer& pcm) {
  std::vector<int16_t> out(pcm.size() / 2);
  for (size_t k = 0; k < out.size(); ++k) out[k] = GetSample(pcm.data(), int64_t(k));
  return out;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

// ---------------------------------------------------------------------------
// The live sound written out once more, straight from its formulas, as one
// procedure with one random generator and every impairment inline: the
// generator with its stages must give exactly these samples.

double RefEnvelope(int64_t i, int64_t count, int64_t r, double a) {
  if (r < 1) return a;
  if (i < r) return a * (1 - std::cos(kPi * double(i) / double(r))) / 2;
  if (i > count - r) return a * (1 - std::cos(kPi * double(count - i) / double(r))) / 2;
  return a;
}

double RefLevel(int64_t level, double light, double heavy, double severe) {
  return level == 1 ? light : level == 2 ? heavy : level == 3 ? severe : 0.0;
}

struct Reference {
  ImpairmentSettings Impairments;
  std::mt19937_64 Random;
  double Clock = 0;
  int64_t CrashLeft = 0;
  float CrashLevel = 0;

  float Draw() { return float(Random() >> 40) * 0x1p-24f; }
  int64_t DrawInt(int64_t n) {
    return int64_t((static_cast<unsigned __int128>(Random()) * uint64_t(n)) >> 64);
  }
  int64_t Drift(int64_t count) {
    const double d = RefLevel(Impairments.SpeedDrift, 0.05, 0.15, 0.3);
    if (d == 0) return count;
    return std::max<int64_t>(int64_t(double(count) * (1 + d * std::sin(2 * kPi * Clock / 19))), 0);
  }
  float Noise(float h) {
    if (CrashLeft == 0 && Draw() < 0.00001f) {
      CrashLeft = DrawInt(24000);
      CrashLevel = 0.1f * float(Impairments.Static) + 0.6f * Draw();
    }
    const float x = 2 * Draw() - 1;
    float noise = h * x;
    if (CrashLeft > 0) {
      noise = noise + CrashLevel * x;
      CrashLeft--;
    }
    return noise;
  }
  float Hiss() const { return float(RefLevel(Impairments.Static, 0.05, 0.15, 0.4)); }
  static int16_t Out(float u) { return int16_t(32767.0f * std::clamp(u, -1.0f, 1.0f)); }

  std::vector<int16_t> Tone(int64_t count, double freq, double amp) {
    count = Drift(count);
    freq = freq + RefLevel(Impairments.ToneDrift, 10, 30, 60) * std::sin(2 * kPi * Clock / 25);
    const double sine = std::sin(2 * kPi * Clock / 15);
    switch (Impairments.Fading) {
      case 1:
        amp = amp * (0.2 * sine + 0.8);
        break;
      case 2:
        amp = amp * (0.4 * sine + 0.6);
        break;
      case 3:
        amp = amp * (0.475 * sine + 0.525);
        break;
    }
    const float h = Hiss();
    const bool click = Impairments.KeyClick;
    const int64_t r = click ? 0 : std::min<int64_t>(count / 4, 240);
    std::vector<int16_t> out;
    for (int64_t i = 0; i < count; ++i) {
      float u = float(RefEnvelope(i, count, r, amp) * std::sin(2 * kPi * freq * double(i) / 48000));
      if (click && (i < 132 || i > count - 132)) u = u + 0.6f + 0.4f * Draw();
      if (h > 0) u = u + Noise(h);
      out.push_back(Out(u));
    }
    Clock = Clock + double(count) / 48000;
    return out;
  }

  std::vector<int16_t> Silence(int64_t count) {
    count = Drift(count);
    const float h = Hiss();
    std::vector<int16_t> out;
    for (int64_t i = 0; i < count; ++i) out.push_back(h > 0 ? Out(Noise(h)) : int16_t(3));
    Clock = Clock + double(count) / 48000;
    return out;
  }
};

// Clean WAV tone: 32767 × envelope × sine, all in double.
std::vector<int16_t> RefWav(int64_t count, int64_t rate, double freq, double a) {
  const int64_t r = std::min<int64_t>(count / 4, std::llround(0.005 * double(rate)));
  std::vector<int16_t> out;
  for (int64_t i = 0; i < count; ++i) {
    out.push_back(int16_t(32767 * RefEnvelope(i, count, r, a) *
                          std::sin(2 * kPi * freq * double(i) / double(rate))));
  }
  return out;
}

// A generator whose one random stage (if any) is seeded like the reference's
// single generator, so the two draw the same numbers in the same order.
SignalGenerator GeneratorLikeReference(const ImpairmentSettings& imp, uint64_t seed, double clock) {
  std::vector<std::unique_ptr<ImpairmentStage>> stages;
  auto add = [&](std::unique_ptr<ImpairmentStage> s) {
    if (s) stages.push_back(std::move(s));
  };
  add(SpeedDriftStage::ForLevel(imp.SpeedDrift));
  add(ToneDriftStage::ForLevel(imp.ToneDrift));
  add(FadingStage::ForLevel(imp.Fading));
  if (imp.KeyClick) add(std::make_unique<KeyClickStage>(seed));
  add(StaticStage::ForLevel(imp.Static, seed));
  return SignalGenerator(SignalParams{.StartClock = clock}, std::move(stages));
}

struct FormulaCase {
  const char* Name;
  ImpairmentSettings Impairments;
};

TEST(SignalGeneratorTest, EveryImpairmentMatchesTheFormulasSampleForSample) {
  const std::vector<FormulaCase> cases = {
      {"clean", {}},
      {"static light", {.Static = 1}},
      {"static severe", {.Static = 3}},
      {"fading heavy", {.Fading = 2}},
      {"fading severe", {.Fading = 3}},
      {"tone drift light", {.ToneDrift = 1}},
      {"tone drift severe", {.ToneDrift = 3}},
      {"speed drift heavy", {.SpeedDrift = 2}},
      {"key clicks", {.KeyClick = true}},
      {"level 4 is off", {.Static = 4, .Fading = 4, .ToneDrift = 4, .SpeedDrift = 4}},
      {"every cycle", {.Fading = 3, .ToneDrift = 2, .SpeedDrift = 3}},
      {"static with cycles", {.Static = 2, .Fading = 1, .ToneDrift = 3, .SpeedDrift = 1}},
      {"clicks with cycles", {.Fading = 2, .SpeedDrift = 3, .KeyClick = true}},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (double start : {0.0, 4.0, 11.3}) {
      Reference ref{c.Impairments, std::mt19937_64(7), start};
      SignalGenerator gen = GeneratorLikeReference(c.Impairments, 7, start);
      // A word's worth of elements and gaps, long enough for the cycles to
      // move, with a repeated element (the clean tones are reused).
      for (int64_t count : {2880, 2880, 8640, 8640, 1, 8, 2880, 20160, 48000, 2880}) {
        ASSERT_EQ(Samples(gen.TonePCM(count, 701.3, 0.5)), ref.Tone(count, 701.3, 0.5)) << count;
        ASSERT_EQ(Samples(gen.SilencePCM(count)), ref.Silence(count)) << count;
        ASSERT_DOUBLE_EQ(gen.Clock(), ref.Clock);
      }
    }
  }
}

TEST(SignalGeneratorTest, WavToneMatchesItsFormulaInDouble) {
  for (int64_t count : {1, 3, 8, 661, 2000, 48000}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(Samples(TonePCM16Bit(count, 11025, 701.3, 0.5)), RefWav(count, 11025, 701.3, 0.5));
  }
  // The two precisions really differ somewhere, so the comparisons pin which
  // one each generator uses.
  SignalGenerator gen;
  EXPECT_NE(Samples(gen.TonePCM(48000, 701.3, 0.5)), RefWav(48000, 48000, 701.3, 0.5));
}

TEST(SignalGeneratorTest, ZeroCountGivesNothingAndLeavesTheClock) {
  SignalGenerator gen(SignalParams{.StartClock = 1.5}, ImpairmentSettings{.SpeedDrift = 3}, 1);
  EXPECT_TRUE(gen.TonePCM(0, 600, 0.5).empty());
  EXPECT_TRUE(gen.SilencePCM(0).empty());
  EXPECT_TRUE(gen.TonePCM(-5, 600, 0.5).empty());
  EXPECT_TRUE(TonePCM16Bit(0, 11025, 600, 0.5).empty());
  EXPECT_EQ(gen.Clock(), 1.5);
}

TEST(SignalGeneratorTest, CleanToneStaysWithinHalfScaleAndStartsAtZero) {
  SignalGenerator gen;
  const auto s = Samples(gen.TonePCM(4800, 600, 0.5));
  EXPECT_EQ(s.front(), 0);
  EXPECT_LE(Peak(s), 16383);
  EXPECT_GE(Peak(s), 16382);
}

// At a quarter of the sample rate the sine is 0, 1, 0, -1 ..., so odd
// samples show the envelope itself: 16383 at full amplitude.
TEST(SignalGeneratorTest, RampLengthsAndNoRampWithKeyClicks) {
  struct RampCase {
    int64_t Count;
    int64_t LastRamped, FirstFull;  // odd sample indexes
  };
  SignalGenerator gen;
  for (const RampCase& c : {RampCase{8, 1, 3}, RampCase{2000, 239, 241}}) {
    SCOPED_TRACE(c.Count);
    const auto s = Samples(gen.TonePCM(c.Count, 12000, 0.5));
    EXPECT_LT(std::abs(s[size_t(c.LastRamped)]), 16383);
    EXPECT_EQ(std::abs(s[size_t(c.FirstFull)]), 16383);
    EXPECT_LT(std::abs(s[size_t(c.Count - c.LastRamped)]), 16383);  // the fall
  }
  SignalGenerator clicking({}, ImpairmentSettings{.KeyClick = true}, 1);
  const auto s = Samples(clicking.TonePCM(2000, 12000, 0.5));
  // Between the click zones there is no ramp any more.
  EXPECT_EQ(std::abs(s[133]), 16383);
  EXPECT_EQ(std::abs(s[239]), 16383);
}

TEST(SignalGeneratorTest, WavRampIsFiveMillisecondsOrAQuarter) {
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

TEST(SignalGeneratorTest, KeyClicksOffsetTheFirst132AndLast131Samples) {
  SignalGenerator gen({}, ImpairmentSettings{.KeyClick = true}, 1);
  const int64_t count = 2000;
  const auto s = Samples(gen.TonePCM(count, 600, 0.5));
  int clipped = 0;
  for (int64_t i = 0; i < count; ++i) {
    if (i < 132 || i > count - 132) {
      EXPECT_GE(s[size_t(i)], 3276) << i;  // at least 0.1 of full scale
      clipped += s[size_t(i)] == 32767;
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

TEST(SignalGeneratorTest, SilenceIsThreeWithoutStatic) {
  SignalGenerator gen({}, ImpairmentSettings{.Fading = 3, .ToneDrift = 3, .KeyClick = true}, 1);
  const PCMBuffer pcm = gen.SilencePCM(100);
  ASSERT_EQ(pcm.size(), 200u);
  for (size_t k = 0; k < pcm.size(); k += 2) {
    EXPECT_EQ(pcm[k], 3);
    EXPECT_EQ(pcm[k + 1], 0);
  }
}

TEST(SignalGeneratorTest, ClockAdvancesAcrossTonesAndSilences) {
  SignalGenerator gen;
  gen.TonePCM(4800, 600, 0.5);
  gen.SilencePCM(2400);
  gen.TonePCM(24000, 600, 0.5);
  EXPECT_DOUBLE_EQ(gen.Clock(), 0.1 + 0.05 + 0.5);
}

TEST(SignalGeneratorTest, SpeedDriftFollowsANineteenSecondCycle) {
  struct Case {
    double Clock;
    double Factor;
  };
  for (Case c : {Case{0, 1.0}, Case{19.0 / 4, 1.3}, Case{19.0 * 3 / 4, 0.7}, Case{19, 1.0}}) {
    SCOPED_TRACE(c.Clock);
    SignalGenerator tone({.StartClock = c.Clock}, ImpairmentSettings{.SpeedDrift = 3});
    EXPECT_NEAR(double(tone.TonePCM(1000, 600, 0.5).size() / 2), 1000 * c.Factor, 1);
    SignalGenerator gap({.StartClock = c.Clock}, ImpairmentSettings{.SpeedDrift = 3});
    const size_t silence = gap.SilencePCM(1000).size() / 2;
    EXPECT_NEAR(double(silence), 1000 * c.Factor, 1);
    EXPECT_DOUBLE_EQ(gap.Clock(), c.Clock + double(silence) / 48000);
  }
}

TEST(SignalGeneratorTest, SevereFadingSweepsTheAmplitudeAndLeavesTheHiss) {
  SignalGenerator top({.StartClock = 15.0 / 4}, ImpairmentSettings{.Fading = 3});
  EXPECT_EQ(Peak(Samples(top.TonePCM(4800, 600, 0.5))), 16383);
  SignalGenerator bottom({.StartClock = 15.0 * 3 / 4}, ImpairmentSettings{.Fading = 3});
  EXPECT_NEAR(Peak(Samples(bottom.TonePCM(4800, 600, 0.5))), 0.05 * 16383, 2);
  // Silence carries the hiss at its full level whatever the fading.
  SignalGenerator hiss({.StartClock = 15.0 * 3 / 4}, ImpairmentSettings{.Static = 3, .Fading = 3});
  EXPECT_GT(Peak(Samples(hiss.SilencePCM(4800))), int(0.35 * 32767));
}

TEST(SignalGeneratorTest, StaticIsReproducibleFromTheSeedAndApartFromTheClicks) {
  const ImpairmentSettings hiss{.Static = 1};
  SignalGenerator a({}, hiss, 42), b({}, hiss, 42), c({}, hiss, 43);
  const auto first = Samples(a.SilencePCM(48000));
  EXPECT_EQ(Samples(b.SilencePCM(48000)), first);
  EXPECT_NE(Samples(c.SilencePCM(48000)), first);
  // Each random stage has numbers of its own: turning key clicks on leaves
  // the static of the gaps as it was.
  SignalGenerator clicking({}, ImpairmentSettings{.Static = 1, .KeyClick = true}, 42);
  EXPECT_EQ(Samples(clicking.SilencePCM(48000)), first);
}

TEST(SignalGeneratorTest, LightHissWithoutACrashStaysWithinItsLevel) {
  // A silent crash that never ends keeps real ones from starting.
  std::vector<std::unique_ptr<ImpairmentStage>> stages;
  stages.push_back(std::make_unique<StaticStage>(0.05f, 1, 5, StaticCrash{int64_t(1) << 40, 0}));
  SignalGenerator gen({}, std::move(stages));
  const auto s = Samples(gen.SilencePCM(48000));
  EXPECT_LE(Peak(s), int(0.05f * 32767));
  EXPECT_GT(Peak(s), int(0.04f * 32767));
}

TEST(SignalGeneratorTest, ACrashRunsOnAcrossElements) {
  std::vector<std::unique_ptr<ImpairmentStage>> stages;
  stages.push_back(std::make_unique<StaticStage>(0.05f, 1, 5, StaticCrash{1000, 0.6f}));
  auto* stage = static_cast<StaticStage*>(stages.back().get());
  SignalGenerator gen({}, std::move(stages));
  const auto loud = Samples(gen.SilencePCM(600));
  EXPECT_EQ(stage->crash().SamplesLeft, 400);
  EXPECT_GT(Peak(loud), int(0.5 * 32767));  // 0.65 × x at the loudest
  gen.TonePCM(300, 600, 0.5);
  EXPECT_EQ(stage->crash().SamplesLeft, 100);
  EXPECT_FLOAT_EQ(stage->crash().Level, 0.6f);
}

TEST(SignalGeneratorTest, CrashesStartAboutOncePerHundredThousandSamples) {
  std::vector<std::unique_ptr<ImpairmentStage>> stages;
  stages.push_back(StaticStage::ForLevel(2, 3));
  auto* stage = static_cast<StaticStage*>(stages.back().get());
  SignalGenerator gen({}, std::move(stages));
  int crashes = 0;
  int64_t samples = 0;
  int64_t left_before = 0;
  while (samples < 4'000'000) {
    gen.SilencePCM(1);
    ++samples;
    const StaticCrash crash = stage->crash();
    if (crash.SamplesLeft > 0 && left_before == 0) {
      ++crashes;
      EXPECT_LT(crash.SamplesLeft, 24000);
      EXPECT_GE(crash.Level, 0.2f);  // 0.1 × level + 0.6 × draw
      EXPECT_LT(crash.Level, 0.8f);
      // Skip to the end of the crash.
      samples += crash.SamplesLeft;
      gen.SilencePCM(crash.SamplesLeft);
    }
    left_before = stage->crash().SamplesLeft;
  }
  EXPECT_GT(crashes, 20);
  EXPECT_LT(crashes, 70);
}

TEST(SignalGeneratorTest, GeneratorsSideBySideShareNothing) {
  // Two signals made alike give the same samples whatever the other one
  // does meanwhile.
  const ImpairmentSettings imp{.Static = 2, .Fading = 3, .SpeedDrift = 2};
  SignalGenerator alone({}, imp, 9), paired({}, imp, 9), other({}, imp, 10);
  std::vector<int16_t> a, b;
  for (int k = 0; k < 5; ++k) {
    for (int16_t v : Samples(alone.TonePCM(2880, 600, 0.5))) a.push_back(v);
    other.TonePCM(9000, 800, 0.5);
    other.SilencePCM(4000);
    for (int16_t v : Samples(paired.TonePCM(2880, 600, 0.5))) b.push_back(v);
  }
  EXPECT_EQ(a, b);
  EXPECT_DOUBLE_EQ(alone.Clock(), paired.Clock());
}

TEST(SignalGeneratorTest, TheSessionsImpairmentsBecomeStagesInOrder) {
  EXPECT_TRUE(MakeImpairmentStages({}, 1).empty());
  const auto all = MakeImpairmentStages(
      {.Static = 1, .Fading = 2, .ToneDrift = 3, .SpeedDrift = 1, .KeyClick = true}, 1);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_NE(dynamic_cast<SpeedDriftStage*>(all[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<ToneDriftStage*>(all[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<FadingStage*>(all[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<KeyClickStage*>(all[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<StaticStage*>(all[4].get()), nullptr);

  config::UserSettings s;
  s.NoiseStaticLevel = 3;
  s.NoiseFadingLevel = 2;
  s.NoiseToneDriftLevel = 1;
  s.NoiseSpeedDriftLevel = 4;
  s.NoiseKeyClick = true;
  EXPECT_EQ(ImpairmentsOf(s), (ImpairmentSettings{3, 2, 1, 4, true}));
}

}  // namespace
}  // namespace kivo::morse
