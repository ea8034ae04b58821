#include "morse/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "config/settings.h"

namespace kivo::morse {

// Every formula below is evaluated left to right as written, in the
// precision stated, so that the samples are exactly reproducible: the live
// generators compute the envelope × sine product in double, round it to a
// float and do the rest (offsets, noise, clamp, scaling) in float; the clean
// generator stays in double throughout.

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int64_t kLiveRate = 48000;
constexpr int64_t kLiveMaxRamp = 240;  // 5 ms at 48 000 Hz
constexpr int64_t kClickSamples = 132;

// The synthesis state and the one process-wide generator. Touched only by
// the session worker (see synth.h), hence no lock.
SynthState g_state;

std::mt19937_64& Random() {
  static std::mt19937_64 rng{[] {
    std::random_device dev;
    return (uint64_t(dev()) << 32) ^ dev();
  }()};
  return rng;
}

// Uniform in [0, 1) with 24 random bits: every float of that grid is equally
// likely.
float UniformFloat() { return float(Random()() >> 40) * 0x1p-24f; }

// Uniform in [0, n), n > 0 (multiply-shift; the bias is below n / 2^64).
int64_t UniformInt(int64_t n) {
  return int64_t((static_cast<unsigned __int128>(Random()()) * uint64_t(n)) >> 64);
}

// Level 1, 2, 3 -> value; any other level is Off.
template <typename T>
T ForLevel(int64_t level, T light, T heavy, T severe, T off) {
  switch (level) {
    case 1:
      return light;
    case 2:
      return heavy;
    case 3:
      return severe;
    default:
      return off;
  }
}

double Envelope(int64_t i, int64_t count, int64_t r, double amp) {
  if (r < 1) return amp;
  if (i < r) return amp * (1 - std::cos(kPi * double(i) / double(r))) / 2;
  if (i > count - r) return amp * (1 - std::cos(kPi * double(count - i) / double(r))) / 2;
  return amp;
}

void Put(uint8_t* out, int64_t k, int16_t v) {
  out[2 * k] = uint8_t(uint16_t(v) & 0xff);
  out[2 * k + 1] = uint8_t(uint16_t(v) >> 8);
}

int16_t FromFloat(float u) {
  u = std::clamp(u, -1.0f, 1.0f);
  return int16_t(32767.0f * u);  // conversion truncates toward zero
}

// The speed-drifted sample count (step shared by both live generators).
int64_t DriftCount(int64_t count, int64_t level) {
  const double d = ForLevel(level, 0.05, 0.15, 0.3, 0.0);
  if (d == 0) return count;
  return int64_t(double(count) * (1 + d * std::sin(2 * kPi * g_state.SynthClock / 19)));
}

float HissLevel(int64_t level) { return ForLevel(level, 0.05f, 0.15f, 0.4f, 0.0f); }

// Static for one sample, with the shared lightning-crash state.
float StaticNoise(float h, int64_t static_level) {
  if (g_state.CrashSamplesLeft == 0 && UniformFloat() < 0.00001f) {
    g_state.CrashSamplesLeft = UniformInt(24000);
    g_state.CrashLevel = 0.1f * float(static_level) + 0.6f * UniformFloat();
  }
  const float x = 2 * UniformFloat() - 1;
  float noise = h * x;
  if (g_state.CrashSamplesLeft > 0) {
    noise = noise + g_state.CrashLevel * x;
    g_state.CrashSamplesLeft--;
  }
  return noise;
}

void AdvanceClock(int64_t count) {
  g_state.SynthClock = g_state.SynthClock + double(count) / double(kLiveRate);
}

}  // namespace

PCMBuffer TonePCM(int64_t count, double freq, double amp) {
  // One consistent read of the settings per call: the levels and the
  // key-click switch stay fixed for the whole element.
  const config::UserSettings s = config::CurrentSettings();

  count = std::max<int64_t>(DriftCount(count, s.NoiseSpeedDriftLevel), 0);
  const double swing = ForLevel(s.NoiseToneDriftLevel, 10.0, 30.0, 60.0, 0.0);
  if (swing != 0) freq = freq + swing * std::sin(2 * kPi * g_state.SynthClock / 25);
  const int64_t fading = s.NoiseFadingLevel;
  if (fading >= 1 && fading <= 3) {
    const double sine = std::sin(2 * kPi * g_state.SynthClock / 15);
    const double factor =
        ForLevel(fading, 0.2 * sine + 0.8, 0.4 * sine + 0.6, 0.475 * sine + 0.525, 1.0);
    amp = amp * factor;
  }
  const float h = HissLevel(s.NoiseStaticLevel);
  const bool click = s.NoiseKeyClick;
  const int64_t r = click ? 0 : std::min<int64_t>(count / 4, kLiveMaxRamp);

  PCMBuffer pcm(size_t(2 * count));
  uint8_t* out = pcm.data();
  for (int64_t i = 0; i < count; ++i) {
    const double sine = std::sin(2 * kPi * freq * double(i) / double(kLiveRate));
    float u = float(Envelope(i, count, r, amp) * sine);
    if (click && (i < kClickSamples || i > count - kClickSamples)) {
      u = u + 0.6f + 0.4f * UniformFloat();
    }
    if (h > 0) u = u + StaticNoise(h, s.NoiseStaticLevel);
    Put(out, i, FromFloat(u));
  }
  AdvanceClock(count);
  return pcm;
}

PCMBuffer SilencePCM(int64_t count) {
  const config::UserSettings s = config::CurrentSettings();
  count = std::max<int64_t>(DriftCount(count, s.NoiseSpeedDriftLevel), 0);
  const float h = HissLevel(s.NoiseStaticLevel);

  PCMBuffer pcm(size_t(2 * count));
  uint8_t* out = pcm.data();
  for (int64_t i = 0; i < count; ++i) {
    // Live silence is the value 3, not 0, when there is no static.
    Put(out, i, h > 0 ? FromFloat(StaticNoise(h, s.NoiseStaticLevel)) : int16_t(3));
  }
  AdvanceClock(count);
  return pcm;
}

PCMBuffer TonePCM16Bit(int64_t count, int64_t rate, double freq, double amp) {
  if (count <= 0) return {};
  const int64_t max_ramp = int64_t(std::round(0.005 * double(rate)));
  const int64_t r = std::min(count / 4, max_ramp);
  PCMBuffer pcm(size_t(2 * count));
  uint8_t* out = pcm.data();
  for (int64_t i = 0; i < count; ++i) {
    const double sine = std::sin(2 * kPi * freq * double(i) / double(rate));
    Put(out, i, int16_t(32767 * Envelope(i, count, r, amp) * sine));
  }
  return pcm;
}

SynthState SynthStateForTesting() { return g_state; }

void SetSynthStateForTesting(const SynthState& state) { g_state = state; }

void ReseedSynthRandomForTesting(uint64_t seed) { Random().seed(seed); }

}  // namespace kivo::morse
