// Batch WAV export throughput: a 1 MB practice text at Standard 20 wpm cut
// into 10-minute files (200 words each), in MB of WAV written per second,
// with the peak resident memory of the process, which must stay bounded by
// one file rather than grow with the text.
//
// The limit is the disk: bench/batch_export_vs_dd.sh runs this program and
// then dd writing the same number of bytes to the same folder, side by side.
//
// Environment: KIVO_BENCH_DIR (default /tmp) is where the files go (removed
// after each run); KIVO_BENCH_TEXT_BYTES (default 1000000) the text size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "config/settings.h"
#include "morse/batch_export.h"
#include "morse/code_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kWordsPerFile = 200;  // ten minutes at 20 wpm

size_t TextBytes() {
  const char* v = std::getenv("KIVO_BENCH_TEXT_BYTES");
  return v != nullptr ? std::strtoull(v, nullptr, 10) : 1000000;
}

fs::path OutputRoot() {
  const char* v = std::getenv("KIVO_BENCH_DIR");
  return v != nullptr ? fs::path(v) : fs::temp_directory_path();
}

// Prepared English-like text: common words of every length drawn with a
// fixed seed, so each run exports the same text.
const std::string& Text() {
  static const std::string text = [] {
    const char* words[] = {
        "THE",   "OF",     "AND",  "TO",  "IN",    "A",     "IS",    "THAT",   "FOR",     "IT",
        "AS",    "WAS",    "WITH", "BE",  "BY",    "ON",    "NOT",   "HE",     "THIS",    "ARE",
        "OR",    "HIS",    "FROM", "AT",  "WHICH", "BUT",   "HAVE",  "AN",     "THEY",    "YOU",
        "WERE",  "THEIR",  "ONE",  "ALL", "WE",    "RADIO", "MORSE", "SIGNAL", "STATION", "WORLD",
        "HOUSE", "LETTER", "73",   "QTH", "RST",   "599",   "CQ,",   "DE.",    "TODAY?"};
    std::mt19937 rng(42);
    std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
    std::string t;
    const size_t target = TextBytes();
    while (t.size() < target) {
      if (!t.empty()) t += ' ';
      t += words[pick(rng)];
    }
    return t;
  }();
  return text;
}

void Configure() {
  kivo::config::UserSettings s;
  s.UseStandard = true;
  s.CharacterSpeed = 20;
  s.EffectiveSpeed = 20;
  s.Tone = 600;
  kivo::config::ReplaceSettings(s);
  kivo::morse::PublishCodeTables(kivo::morse::BuildCodeTables(true, false, true, false, "", ""));
}

double MaxRSSMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

void BM_BatchExport(benchmark::State& state) {
  Configure();
  const std::string& text = Text();
  const fs::path dir = OutputRoot() / ("kivo_export_bench_" + std::to_string(::getpid()));
  uintmax_t bytes = 0, largest = 0;
  size_t files = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::create_directories(dir);
    state.ResumeTiming();

    kivo::morse::ExportResult result =
        kivo::morse::ExportWAVBatch(text, dir.string(), "bench", kWordsPerFile, 1 << 30);

    state.PauseTiming();
    if (!result.Error.ok()) state.SkipWithError(result.Error.message().c_str());
    bytes = largest = 0;
    for (const std::string& p : result.Paths) {
      const uintmax_t size = fs::file_size(p);
      bytes += size;
      largest = std::max(largest, size);
    }
    files = result.Paths.size();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["wav_bytes"] = static_cast<double>(bytes);
  state.counters["files"] = static_cast<double>(files);
  state.counters["largest_file_MB"] = static_cast<double>(largest) / 1e6;
  state.counters["max_rss_MB"] = MaxRSSMegabytes();
}
BENCHMARK(BM_BatchExport)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
