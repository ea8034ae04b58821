// Scoring a long copy: a 50,000-character text of five-letter groups with
// 2 % of its characters changed, dropped or doubled in the copy; and the
// worst the copy box lets through for it, a paste of unrelated text four
// times as long. "peak_MB" is the process's peak resident memory after the
// runs (texts and all); run one benchmark at a time (--benchmark_filter)
// for its own peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>
#include <string>

#include "morse/code_table.h"
#include "training/copy_score.h"

namespace {

struct Texts {
  std::string Sent, Copied;
};

Texts MakeTexts(size_t characters, double error_rate) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> letter(0, 25);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  Texts t;
  for (size_t i = 0; i < characters; ++i) {
    if (i > 0 && i % 5 == 0) {
      t.Sent += ' ';
      t.Copied += ' ';
    }
    const char c = static_cast<char>('A' + letter(rng));
    t.Sent += c;
    if (chance(rng) >= error_rate) {
      t.Copied += c;
      continue;
    }
    switch (rng() % 3) {
      case 0:
        t.Copied += static_cast<char>('A' + (c - 'A' + 1) % 26);
        break;
      case 1:
        break;
      default:
        t.Copied += std::string(2, c);
        break;
    }
  }
  return t;
}

double PeakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Unrelated text of `characters` letters in five-letter groups.
std::string Unrelated(size_t characters, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s;
  for (size_t i = 0; i < characters; ++i) {
    if (i > 0 && i % 5 == 0) s += ' ';
    s += static_cast<char>('A' + rng() % 26);
  }
  return s;
}

void BM_ScoreDistantPaste(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string sent = Unrelated(n, 1), copied = Unrelated(4 * n, 2);
  const auto aliases = kivo::training::BuildSoundKeys(
      kivo::morse::BuildCodeTables(false, false, true, false, "", ""));
  for (auto _ : state) {
    const auto score = kivo::training::ScoreCopy(sent, copied, aliases);
    benchmark::DoNotOptimize(score);
  }
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_ScoreDistantPaste)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ScoreCopy(benchmark::State& state) {
  const Texts t = MakeTexts(static_cast<size_t>(state.range(0)), 0.02);
  const auto aliases = kivo::training::BuildSoundKeys(
      kivo::morse::BuildCodeTables(false, false, true, false, "", ""));
  int errors = 0;
  for (auto _ : state) {
    const auto score = kivo::training::ScoreCopy(t.Sent, t.Copied, aliases);
    errors = score.CharErrors;
    benchmark::DoNotOptimize(score);
  }
  state.counters["errors"] = errors;
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_ScoreCopy)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
