// Loading a book into the input box: a 5 MB text file read and prepared on
// the loader's worker, and the one step the UI thread does, putting the
// prepared text into the input box (and drawing it once).
//
// The file is multi-line English-like text in mixed case with punctuation
// and characters that have no Morse code, written once to KIVO_BENCH_DIR
// (default /tmp) and removed at the end. KIVO_BENCH_TEXT_BYTES (default
// 5 000 000) sets its size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/session/file_loader.h"
#include "base/file_io.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "ui/memory_screen.h"
#include "ui/text_area.h"

namespace {

namespace fs = std::filesystem;

size_t TextBytes() {
  const char* v = std::getenv("KIVO_BENCH_TEXT_BYTES");
  return v != nullptr ? std::strtoull(v, nullptr, 10) : 5000000;
}

fs::path BookPath() {
  const char* v = std::getenv("KIVO_BENCH_DIR");
  return (v != nullptr ? fs::path(v) : fs::temp_directory_path()) / "kivo_load_bench_book.txt";
}

// A book: lines of about 70 characters, words of every length, some
// punctuation, quotes and characters without a code.
const fs::path& Book() {
  static const fs::path path = [] {
    const char* words[] = {
        "The",   "of",     "and",   "to",     "in",     "a",      "is",
        "that",  "for",    "it",    "was",    "with",   "be",     "by",
        "on",    "not",    "he",    "this",   "are",    "or",     "his",
        "from",  "at",     "which", "but",    "have",   "an",     "they",
        "you",   "were",   "their", "one",    "all",    "we",     "radio",
        "Morse", "signal", "night", "world,", "house.", "letter", "\u201cyes\u201d",
        "don't", "73",     "QTH",   "#5",     "[note]", "café",   "what?"};
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
    std::string text;
    size_t line = 0;
    while (text.size() < TextBytes()) {
      const std::string w = words[pick(rng)];
      if (line + w.size() > 70) {
        text += '\n';
        line = 0;
      } else if (line > 0) {
        text += ' ';
        ++line;
      }
      text += w;
      line += w.size();
    }
    fs::path p = BookPath();
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }();
  return path;
}

void Setup() {
  kivo::config::UserSettings s;
  s.RepeatLimit = 3;
  kivo::config::ReplaceSettings(s);
  kivo::morse::PublishCodeTables(kivo::morse::BuildCodeTables(false, false, false, false, "", ""));
}

// Worker: read the whole file.
void BM_ReadBook(benchmark::State& state) {
  std::string content;
  for (auto _ : state) {
    kivo::Status s = kivo::base::ReadWholeFile(Book().string(), &content);
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_ReadBook)->Unit(benchmark::kMillisecond);

// Worker: prepare it (normalise, filter) as the loader does.
void BM_PrepareBook(benchmark::State& state) {
  Setup();
  std::string content;
  (void)kivo::base::ReadWholeFile(Book().string(), &content);
  for (auto _ : state) benchmark::DoNotOptimize(kivo::app::PrepareFileText(content));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_PrepareBook)->Unit(benchmark::kMillisecond);

// UI thread: the input box takes the prepared text and is drawn once
// (80 x 24 terminal): all the screen has to do for a load.
void BM_InputBoxTakesBook(benchmark::State& state) {
  Setup();
  std::string content;
  (void)kivo::base::ReadWholeFile(Book().string(), &content);
  const std::string text = kivo::app::PrepareFileText(content);
  kivo::ui::MemoryScreen screen(80, 24);
  auto area = std::make_shared<kivo::ui::TextArea>();
  area->SetBorder(true);
  area->SetRect({0, 2, 80, 20});
  for (auto _ : state) {
    area->SetText(text);
    area->Draw(screen);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_InputBoxTakesBook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove(BookPath(), ec);
  return 0;
}
