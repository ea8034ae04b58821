// WAV rendering throughput: a 10-minute file at Standard 20 wpm, 11 025 Hz,
// in bytes of WAV per second, beside memcpy of the same number of bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/wav_render.h"
#include "tests/testing/standard_settings.h"

namespace {

using kivo::morse::PlayContext;
using kivo::morse::WAVBytes;

constexpr int64_t kRate = 11025;

using kivo::testing::Standard20;

const kivo::morse::CodeTables& Tables() {
  static const kivo::morse::CodeTables t =
      kivo::morse::BuildCodeTables(true, false, true, false, "", "");
  return t;
}

size_t RenderedSize(const std::vector<PlayContext>& playlist) {
  WAVBytes out;
  (void)kivo::morse::RenderWAV(playlist, kRate, Standard20(), Tables(), &out);
  return out.Size;
}

// Ordinary practice text, repeated until the file lasts ten minutes.
const std::vector<PlayContext>& TenMinutes() {
  static const std::vector<PlayContext> playlist = [] {
    const char* words[] = {"CQ",   "DE",  "DL1ABC", "K",   "UR",     "RST", "599",
                           "NAME", "IS",  "PETER",  "QTH", "MUNICH", "HW?", "<BK>",
                           "TNX",  "FER", "QSO",    "73",  "ES",     "GL",  "<SK>"};
    const size_t target = 600 * kRate * 2;
    std::vector<PlayContext> list;
    while (RenderedSize(list) < target) {
      for (int k = 0; k < 20; ++k) list.push_back({words[list.size() % std::size(words)]});
    }
    while (RenderedSize(list) > target) list.pop_back();
    return list;
  }();
  return playlist;
}

void BM_RenderWAV(benchmark::State& state) {
  const auto& playlist = TenMinutes();
  size_t bytes = 0;
  for (auto _ : state) {
    WAVBytes out;
    (void)kivo::morse::RenderWAV(playlist, kRate, Standard20(), Tables(), &out);
    benchmark::DoNotOptimize(out.Data.get());
    bytes = out.Size;
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
  state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_RenderWAV)->Unit(benchmark::kMillisecond);

void BM_RenderWAVToFile(benchmark::State& state) {
  const auto& playlist = TenMinutes();
  kivo::morse::PublishCodeTables(Tables());
  const std::string path = "/tmp/kivo_wav_bench_" + std::to_string(::getpid()) + ".wav";
  const size_t bytes = RenderedSize(playlist);
  for (auto _ : state) {
    const kivo::Status st = kivo::morse::RenderWAVToFile(playlist, path, kRate, Standard20());
    if (!st.ok()) state.SkipWithError(st.message().c_str());
  }
  ::unlink(path.c_str());
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_RenderWAVToFile)->Unit(benchmark::kMillisecond);

// The limit: copying the same number of bytes into a buffer already mapped.
void BM_Memcpy(benchmark::State& state) {
  const size_t bytes = RenderedSize(TenMinutes());
  std::vector<uint8_t> src(bytes, 1), dst(bytes, 0);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// The same copy into a freshly allocated buffer, as each render makes one.
void BM_MemcpyFreshBuffer(benchmark::State& state) {
  const size_t bytes = RenderedSize(TenMinutes());
  std::vector<uint8_t> src(bytes, 1);
  for (auto _ : state) {
    std::unique_ptr<uint8_t[]> dst(new uint8_t[bytes]);
    std::memcpy(dst.get(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyFreshBuffer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
