// The wave export of a 5 MB text, as the dialog runs it: the preparation
// when the dialog opens, the estimate recomputed at each keystroke in a
// number field, and the export itself at the dialog's defaults (10 minutes
// per file, the proposed number of files) at Standard 20 wpm.
//
// A whole 5 MB book is about 1 000 000 words, some 4 000 ten-minute files
// and 50 GB of WAV, so the export benchmark writes only the first
// KIVO_BENCH_FILES files (default 3) of the series and reports the time per
// file; the time for the whole series is that times the planned count,
// which it reports too. Files go to KIVO_BENCH_DIR (default /tmp) and are
// removed after each run; KIVO_BENCH_TEXT_BYTES (default 5 000 000) sets
// the text size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/dialogs/wave_dialog.h"
#include "app/export/wave_estimate.h"
#include "config/settings.h"
#include "morse/batch_export.h"
#include "morse/code_table.h"
#include "tests/testing/standard_settings.h"

namespace {

namespace fs = std::filesystem;

size_t EnvSize(const char* name, size_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::strtoull(v, nullptr, 10) : fallback;
}

fs::path OutputRoot() {
  const char* v = std::getenv("KIVO_BENCH_DIR");
  return v != nullptr ? fs::path(v) : fs::temp_directory_path();
}

// The input box text: mixed-case English-like words with punctuation.
const std::string& InputText() {
  static const std::string text = [] {
    const char* words[] = {"The",   "of",    "and",    "to",      "in",     "a",     "is",
                           "that",  "for",   "it",     "was",     "with",   "be",    "by",
                           "on",    "not",   "he",     "this",    "are",    "or",    "his",
                           "from",  "at",    "which",  "but",     "have",   "an",    "they",
                           "radio", "Morse", "signal", "station", "world,", "house", "letter.",
                           "73",    "QTH",   "599",    "cq",      "de",     "today?"};
    std::mt19937 rng(42);
    std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
    std::string t;
    const size_t target = EnvSize("KIVO_BENCH_TEXT_BYTES", 5000000);
    while (t.size() < target) {
      if (!t.empty()) t += ' ';
      t += words[pick(rng)];
    }
    return t;
  }();
  return text;
}

void Setup() {
  kivo::config::ReplaceSettings(kivo::testing::Plain20());
  kivo::morse::PublishCodeTables(kivo::morse::BuildCodeTables(false, false, false, false, "", ""));
}

// Opening the dialog: prepare the input box text, count words and bytes.
void BM_OpenDialogPreparation(benchmark::State& state) {
  Setup();
  for (auto _ : state) benchmark::DoNotOptimize(kivo::app::PrepareWaveInput(InputText()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * InputText().size()));
}
BENCHMARK(BM_OpenDialogPreparation)->Unit(benchmark::kMillisecond);

// One keystroke in Minutes/File: the estimate and the information text.
void BM_EstimateKeystroke(benchmark::State& state) {
  Setup();
  const kivo::app::WaveInput in = kivo::app::PrepareWaveInput(InputText());
  for (auto _ : state) {
    auto e = kivo::app::EstimateWave(in.Words, in.Bytes, "7", "");
    benchmark::DoNotOptimize(kivo::app::WaveInfoText(e));
  }
}
BENCHMARK(BM_EstimateKeystroke);

// The export at the dialog's defaults, first files of the series.
void BM_ExportFirstFiles(benchmark::State& state) {
  Setup();
  const kivo::app::WaveInput in = kivo::app::PrepareWaveInput(InputText());
  const kivo::app::WaveEstimate e = kivo::app::EstimateWave(in.Words, in.Bytes, "10", "");
  const auto files = static_cast<int64_t>(EnvSize("KIVO_BENCH_FILES", 3));
  const fs::path dir = OutputRoot() / "kivo_wave_dialog_bench";
  int64_t bytes = 0;
  for (auto _ : state) {
    fs::create_directories(dir);
    kivo::morse::ExportResult r = kivo::morse::ExportWAVBatch(
        in.Text, dir.string(), "kivo_book", std::max<int64_t>(e.WordsPerFile, 1), files);
    if (!r.Error.ok()) state.SkipWithError(r.Error.message().c_str());
    state.PauseTiming();
    for (const std::string& p : r.Paths) bytes += static_cast<int64_t>(fs::file_size(p));
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(bytes);
  state.counters["words"] = static_cast<double>(in.Words);
  state.counters["words_per_file"] = static_cast<double>(e.WordsPerFile);
  state.counters["planned_files"] = static_cast<double>(
      kivo::app::PlannedFiles(in.Words, std::max<int64_t>(e.WordsPerFile, 1), e.FileCount));
  state.counters["files_per_run"] = static_cast<double>(files);
}
BENCHMARK(BM_ExportFirstFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
