// The book export end to end, as the command line runs it, for
// bench/audio_export_vs_peers.sh: a prepared English-like text at Standard
// 20 wpm, 600 Hz, cut into the wave dialog's default 10-minute files, in one
// format on a number of jobs, into a folder.
//
//   audio_export_bench text BYTES FILE        writes the fixed text
//   audio_export_bench export FILE DIR FORMAT JOBS [QUALITY]
//       prints "seconds <s> audio_seconds <s> bytes <n> files <n>
//       cpu_seconds <s> peak_rss_mb <MB>"
//   audio_export_bench seconds FILE...        prints the total playing time
//
// Not a Google Benchmark: each call is one timed export into a fresh
// folder, so the script can pair it with the peer program and dd.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/export/wave_estimate.h"
#include "config/settings.h"
#include "morse/batch_export.h"
#include "morse/code_table.h"
#include "morse/sndfile/audio_file_reader.h"
#include "parser/prepare.h"
#include "tests/testing/standard_settings.h"

namespace {

using namespace kivo;

// English-like prose: common words with punctuation, drawn with a fixed
// seed, so every run exports the same text.
std::string FixedText(size_t bytes) {
  const char* words[] = {
      "the",    "of",    "and",   "to",     "in",      "a",      "is",     "that",    "for",
      "it",     "as",    "was",   "with",   "be",      "by",     "on",     "not",     "he",
      "this",   "are",   "or",    "his",    "from",    "at",     "which",  "but",     "have",
      "an",     "they",  "you",   "were",   "their",   "one",    "all",    "we",      "there",
      "been",   "many",  "time",  "would",  "other",   "people", "house",  "water",   "little",
      "world",  "under", "never", "letter", "morning", "river",  "before", "through", "said,",
      "again.", "home?", "year,", "night.", "1912",    "ship,",  "sea."};
  std::mt19937 rng(42);
  std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
  std::string t;
  while (t.size() < bytes) {
    if (!t.empty()) t += ' ';
    t += words[pick(rng)];
  }
  return t;
}

int Export(const std::string& text_file, const std::string& folder, const std::string& format,
           int jobs, double quality) {
  std::ifstream in(text_file, std::ios::binary);
  const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<morse::AudioFileFormat> f = morse::AudioFileFormatFromName(format);
  if (!f) return std::fprintf(stderr, "unknown format %s\n", format.c_str()), 2;

  morse::ExportInputs inputs{testing::Standard20(),
                             std::make_shared<const morse::CodeTables>(
                                 morse::BuildCodeTables(false, false, true, false, "", "")),
                             nullptr};
  const std::string text = parser::PrepareForExport(raw, inputs.Settings, *inputs.Tables);
  const int64_t words = app::CountWords(text);
  const int64_t per_file = app::WordsPerFile(words, int64_t(text.size()), 10);
  std::filesystem::create_directories(folder);

  const auto start = std::chrono::steady_clock::now();
  const morse::ExportResult r =
      morse::ExportBatch(inputs, text, folder, "bench", per_file, 1000000, {*f, quality, jobs, false, {}});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!r.Error.ok()) return std::fprintf(stderr, "%s\n", r.Error.message().c_str()), 1;

  double audio = 0;
  uintmax_t bytes = 0;
  for (const std::string& p : r.Paths) {
    audio += morse::AudioFileSeconds(p).value_or(0);
    bytes += std::filesystem::file_size(p);
  }
  // CPU time over wall time tells how many cores the export kept busy, which
  // the wall time alone cannot on a machine shared with other work.
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf(
      "seconds %.3f audio_seconds %.1f bytes %ju files %zu cpu_seconds %.2f peak_rss_mb %.1f\n",
      seconds, audio, bytes, r.Paths.size(), cpu, double(usage.ru_maxrss) / 1024);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "text" && argc == 4) {
    std::ofstream(argv[3], std::ios::binary) << FixedText(std::strtoull(argv[2], nullptr, 10));
    return 0;
  }
  if (mode == "export" && (argc == 6 || argc == 7)) {
    return Export(argv[2], argv[3], argv[4], std::atoi(argv[5]),
                  argc == 7 ? std::atof(argv[6]) : 0.5);
  }
  if (mode == "seconds" && argc > 2) {
    double total = 0;
    for (int i = 2; i < argc; ++i) total += kivo::morse::AudioFileSeconds(argv[i]).value_or(0);
    std::printf("%.1f\n", total);
    return 0;
  }
  std::fprintf(stderr,
               "usage: %s text BYTES FILE | export FILE DIR FORMAT JOBS [QUALITY] | seconds "
               "FILE...\n",
               argv[0]);
  return 2;
}
