// Loading the progress screen's data from a history of 10,000 sessions
// (half of them scored copies with 30 characters each), spread over a year.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "history/history_store.h"

namespace {

using kivo::history::HistoryStore;

std::string At(int minutes_before) {
  std::time_t t = 1798200000 - static_cast<std::time_t>(minutes_before) * 60;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

std::string MakeHistory(int sessions) {
  const std::string path = std::filesystem::temp_directory_path().string() +
                           "/kivo_progress_bench_" + std::to_string(getpid()) + ".db";
  std::filesystem::remove(path);
  HistoryStore store;
  if (!store.Open(path).ok()) std::abort();
  for (int i = 0; i < sessions; ++i) {
    kivo::history::SessionRecord r{At(i * 52), 300, i % 2 ? "copy" : "play", 20, 15, std::nullopt};
    if (i % 2) {
      kivo::history::CopyResult c{150, i % 17, 30, 25, {}, {}};
      for (int k = 0; k < 30; ++k) {
        c.Chars.push_back({std::string(1, static_cast<char>('A' + (i + k) % 26)), 5, 4 + k % 2});
      }
      c.Confusions.push_back({"H", "S", 1});
      r.Copy = c;
    }
    if (!store.RecordSession(r).ok()) std::abort();
  }
  return path;
}

void BM_LoadProgressScreen(benchmark::State& state) {
  const std::string path = MakeHistory(static_cast<int>(state.range(0)));
  const std::string now = At(0);
  for (auto _ : state) {
    HistoryStore store;
    std::vector<kivo::history::CharAccuracy> chars;
    std::vector<kivo::history::CopySessionPoint> points;
    std::vector<kivo::history::DayMinutes> days;
    kivo::history::PracticeTotals totals;
    if (!store.Open(path).ok() || !store.CharAccuracyLast30Days(now, &chars).ok() ||
        !store.RecentCopySessions(30, &points).ok() || !store.MinutesPerDay(now, &days).ok() ||
        !store.Totals(now, &totals).ok()) {
      state.SkipWithError("query failed");
      break;
    }
    benchmark::DoNotOptimize(chars);
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
}
BENCHMARK(BM_LoadProgressScreen)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
