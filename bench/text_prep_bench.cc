// Text preparation throughput: the before-playing preparation of a 10 MB
// text (bytes of input per second), with the skip list off and on, and the
// single steps for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/framed_text.h"
#include "parser/compress.h"
#include "parser/filter.h"
#include "parser/normalize.h"
#include "parser/prepare.h"

namespace {

using kivo::config::UserSettings;

constexpr size_t kTextBytes = 10 * 1000 * 1000;

// Prose as users paste it: mixed case, punctuation, curly quotes and dashes,
// Windows line ends, double spaces, notes in brackets, contractions, a few
// accented letters and repeated characters. Deterministic.
const std::string& TenMegabytes() {
  static const std::string text = [] {
    const char* pieces[] = {
        "the",
        "quick",
        "brown",
        "fox",
        "jumps",
        "over",
        "lazy",
        "dog,",
        "and",
        "it's",
        "\u201cnot\u201d",
        "that",
        "simple.",
        "CQ",
        "DE",
        "K1ABC",
        "73",
        "don't",
        "wait\u2026",
        "r\u00e9sum\u00e9",
        "caf\u00e9",
        "\u00e4rger",
        "qsl?",
        "5nn",
        "well\u2014yes",
        "[note]",
        "2024-01-01",
        "1000000",
        "<AR>",
        "<bt>",
        "tab\there",
        "coooool",
        "you're",
        "a/b",
        "x=y+z",
        "(maybe)",
    };
    const size_t count = sizeof(pieces) / sizeof(pieces[0]);
    std::string out;
    out.reserve(kTextBytes + 64);
    uint32_t state = 12345;
    size_t words = 0;
    while (out.size() < kTextBytes) {
      state = state * 1664525u + 1013904223u;
      out.append(pieces[(state >> 8) % count]);
      ++words;
      out.append(words % 12 == 0 ? "\r\n" : (words % 7 == 0 ? "  " : " "));
    }
    out.resize(kTextBytes);
    return out;
  }();
  return text;
}

std::shared_ptr<const kivo::morse::CodeTables> Tables(const UserSettings& s) {
  kivo::config::UpdateSettings([&](UserSettings& live) { live = s; });
  kivo::morse::RebuildMorseTable(s.UseExtendedPunctuation, s.UseEuropeanChars, s.UseSkip,
                                 s.SkipList, s.EuropeanSkipList);
  return kivo::morse::LiveCodeTables();
}

UserSettings TypicalSettings(bool use_skip) {
  UserSettings s;
  s.Playprosigns = true;
  s.UseExtendedPunctuation = true;
  s.UseEuropeanChars = true;
  s.UseSkip = use_skip;
  s.SkipList = use_skip ? "' q <bt>" : "";
  s.RepeatLimit = 3;
  s.StartMsg = true;
  s.StartMsgText = "VVV <KA>";
  s.EndMsg = true;
  s.EndMsgText = "<AR>";
  return s;
}

void RunPrepareForPlay(benchmark::State& state, bool use_skip) {
  const std::string& text = TenMegabytes();
  const UserSettings settings = TypicalSettings(use_skip);
  const auto tables = Tables(settings);
  for (auto _ : state) {
    const kivo::morse::FramedText out = kivo::parser::PrepareForPlay(text, settings, *tables);
    benchmark::DoNotOptimize(out.Text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PrepareForPlay(benchmark::State& state) { RunPrepareForPlay(state, false); }
void BM_PrepareForPlaySkipping(benchmark::State& state) { RunPrepareForPlay(state, true); }

void BM_NormalizeText(benchmark::State& state) {
  const std::string& text = TenMegabytes();
  for (auto _ : state) {
    std::string out = kivo::parser::NormalizeText(text);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_FilterValidMorse(benchmark::State& state) {
  const std::string text = kivo::parser::NormalizeText(TenMegabytes());
  const auto tables = Tables(TypicalSettings(false));
  for (auto _ : state) {
    std::string out = kivo::parser::FilterValidMorse(text, &tables->MorseTable);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CompressSpace(benchmark::State& state) {
  const std::string text = kivo::parser::NormalizeText(TenMegabytes());
  for (auto _ : state) {
    std::string out = kivo::parser::CompressSpace(text, 3);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_PrepareForPlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareForPlaySkipping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterValidMorse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressSpace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
