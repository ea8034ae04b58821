// Live synthesis throughput, as real-time factors (seconds of audio made per
// second of CPU on one thread): one signal for an hour of audio (clean, and
// with static and fading), and ten signals, each with its own speed, pitch,
// static and fading, mixed into one hour of band. The signals are rendered
// word by word and mixed in one-second stretches, as a band would be, so the
// memory stays at a few words per signal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/impairments.h"
#include "morse/mixer.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"
#include "morse/word_synthesis.h"

namespace {

using namespace kivo::morse;

constexpr int64_t kRate = 48000;
constexpr int64_t kHour = 3600 * kRate;

const CodeTables& Tables() {
  static const CodeTables t = BuildCodeTables(true, false, true, false, "", "");
  return t;
}

const char* const kWords[] = {"CQ", "DE",  "DL1ABC", "K",    "UR",  "RST", "599",
                              "ES", "TNX", "FER",    "CALL", "QTH", "NR",  "BERLIN",
                              "73", "SK",  "NAME",   "HANS", "HW",  "CPY", "BK"};

// One signal of the band: its generator, its timing, the samples it has
// made and not yet handed to the mixer.
struct Caller {
  SignalGenerator Generator;
  Timing Speed;
  size_t NextWord = 0;
  PCMBuffer Pending;
  size_t Consumed = 0;  // bytes of Pending already mixed

  // Renders words until at least `bytes` unmixed bytes are pending.
  void FillTo(size_t bytes) {
    std::vector<audioBlock> blocks;
    while (Pending.size() - Consumed < bytes) {
      blocks.clear();
      const char* word = kWords[NextWord++ % std::size(kWords)];
      buildWordBuffer(word, Speed, Tables(), Generator, blocks);
      blocks.push_back({Generator.SilencePCM(SampleCount(Speed.WordGap, kRate)), " ", -1});
      for (const audioBlock& b : blocks)
        Pending.insert(Pending.end(), b.samples.begin(), b.samples.end());
    }
  }
  std::span<const uint8_t> Take(size_t bytes) {
    std::span<const uint8_t> out(Pending.data() + Consumed, bytes);
    Consumed += bytes;
    return out;
  }
  void Compact() {
    Pending.erase(Pending.begin(), Pending.begin() + std::ptrdiff_t(Consumed));
    Consumed = 0;
  }
};

Caller MakeCaller(int k, const ImpairmentSettings& impairments) {
  const double wpm = 18 + 2 * k;
  Caller caller{SignalGenerator(SignalParams{.StartClock = 1.7 * k}, impairments, uint64_t(k + 1)),
                TimingFor(wpm, wpm, SpacingMode::kStandard, 500 + 37 * k),
                0,
                {},
                0};
  return caller;
}

void Report(benchmark::State& state, int64_t samples_per_iteration) {
  state.counters["realtime_factor"] = benchmark::Counter(
      double(samples_per_iteration) / double(kRate), benchmark::Counter::kIsIterationInvariantRate);
}

// One signal, one hour, in one-second stretches.
void OneSignal(benchmark::State& state, ImpairmentSettings impairments) {
  for (auto _ : state) {
    Caller caller = MakeCaller(1, impairments);
    int64_t made = 0;
    while (made < kHour) {
      caller.FillTo(2 * kRate);
      benchmark::DoNotOptimize(caller.Take(2 * kRate).data());
      caller.Compact();
      made += kRate;
    }
  }
  Report(state, kHour);
}

void BM_OneClean(benchmark::State& state) { OneSignal(state, {}); }
void BM_OneStaticAndFading(benchmark::State& state) {
  OneSignal(state, {.Static = 2, .Fading = 3});
}

// Ten signals with static and fading, mixed: one hour of band.
void BM_TenMixedStaticAndFading(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<Caller> band;
    std::vector<double> gains;
    for (int k = 0; k < 10; ++k) {
      band.push_back(MakeCaller(k, {.Static = 1 + k % 3, .Fading = 1 + k % 3}));
      gains.push_back(1.0 - 0.08 * k);
    }
    const Mixer mixer(gains);
    std::vector<std::span<const uint8_t>> stretch(band.size());
    int64_t made = 0;
    while (made < kHour) {
      for (size_t k = 0; k < band.size(); ++k) {
        band[k].FillTo(2 * kRate);
        stretch[k] = band[k].Take(2 * kRate);
      }
      benchmark::DoNotOptimize(mixer.Mix(stretch).data());
      for (Caller& c : band) c.Compact();
      made += kRate;
    }
  }
  Report(state, kHour);
}

BENCHMARK(BM_OneClean)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneStaticAndFading)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TenMixedStaticAndFading)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
