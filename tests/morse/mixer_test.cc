#include "morse/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "morse/signal_generator.h"
#include "morse/synth.h"

namespace kivo::morse {
namespace {

PCMBuffer Pcm(const std::vector<int16_t>& samples) {
  PCMBuffer pcm(2 * samples.size());
  for (size_t k = 0; k < samples.size(); ++k) PutSample(pcm.data(), int64_t(k), samples[k]);
  return pcm;
}

std::vector<int16_t> Samples(const PCMBuffer& pcm) {
  std::vector<int16_t> out(pcm.size() / 2);
  for (size_t k = 0; k < out.size(); ++k) out[k] = GetSample(pcm.data(), int64_t(k));
  return out;
}

TEST(MixerTest, OneSignalAtUnitGainPassesThroughSampleForSample) {
  SignalGenerator gen({}, ImpairmentSettings{.Static = 3, .Fading = 2, .KeyClick = true}, 4);
  PCMBuffer signal = gen.TonePCM(4800, 700, 0.5);
  const PCMBuffer gap = gen.SilencePCM(4800);
  signal.insert(signal.end(), gap.begin(), gap.end());
  const std::span<const uint8_t> inputs[] = {signal};
  EXPECT_EQ(Mixer({1.0}).Mix(inputs), signal);
}

struct MixCase {
  const char* Name;
  std::vector<double> Gains;
  std::vector<std::vector<int16_t>> Signals;
  std::vector<int16_t> Want;
};

TEST(MixerTest, SumsWithGainsAndScalesDownOnlyWhenTheSumCouldClip) {
  const std::vector<MixCase> cases = {
      {"gains within headroom are kept",
       {0.5, 0.25},
       {{1000, -2000, 400}, {4000, 4000, -400}},
       {1500, 0, 100}},
      {"a shorter signal is silent after its end",
       {0.5, 0.5},
       {{1000, 1000, 1000}, {3000}},
       {2000, 500, 500}},
      {"two at full gain are halved",
       {1.0, 1.0},
       {{32767, -32767}, {32767, -32767}},
       {32767, -32767}},
      {"ten at full scale in phase never clip",
       std::vector<double>(10, 0.8),
       std::vector<std::vector<int16_t>>(10, {32767, -32767, 100}),
       {32767, -32767, 100}},
      {"a negative gain counts by its size", {-1.0, 1.0}, {{1000}, {3000}}, {1000}},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<PCMBuffer> pcm;
    for (const auto& s : c.Signals) pcm.push_back(Pcm(s));
    std::vector<std::span<const uint8_t>> inputs(pcm.begin(), pcm.end());
    EXPECT_EQ(Samples(Mixer(c.Gains).Mix(inputs)), c.Want);
  }
}

TEST(MixerTest, TheScaleStaysTheSameForEveryStretch) {
  const Mixer mixer({1.0, 1.0});
  const PCMBuffer loud = Pcm({20000}), quiet = Pcm({100});
  const std::span<const uint8_t> first[] = {loud, loud};
  const std::span<const uint8_t> second[] = {quiet};  // the other signal has ended
  EXPECT_EQ(Samples(mixer.Mix(first)), std::vector<int16_t>{20000});
  EXPECT_EQ(Samples(mixer.Mix(second)), std::vector<int16_t>{50});
  EXPECT_EQ(mixer.EffectiveGains(), (std::vector<double>{0.5, 0.5}));
}

TEST(MixerTest, FloatOutputIsFullScaleOne) {
  const PCMBuffer a = Pcm({32767, -32767, 0});
  const std::span<const uint8_t> inputs[] = {a};
  const std::vector<float> got = Mixer({0.5}).MixToFloat(inputs);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_FLOAT_EQ(got[0], 0.5f);
  EXPECT_FLOAT_EQ(got[1], -0.5f);
  EXPECT_EQ(got[2], 0.0f);
}

}  // namespace
}  // namespace kivo::morse
