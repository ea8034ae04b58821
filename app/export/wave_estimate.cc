#include "app/export/wave_estimate.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "base/utf8.h"
#include "morse/batch_export.h"

namespace kivo::app {

std::optional<int64_t> ParseWholeNumber(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  // Accumulate towards the negative side, which holds one more value.
  int64_t value = 0;
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (negative) return value;
  if (value == kMin) return std::nullopt;
  return -value;
}

bool AcceptMinutes(std::string_view text) {
  if (text.empty()) return true;
  const std::optional<int64_t> n = ParseWholeNumber(text);
  return n && *n >= 1 && *n <= 60;
}

bool AcceptFileCount(std::string_view text) {
  return text.empty() || text == "-" || ParseWholeNumber(text).has_value();
}

int64_t CountWords(std::string_view text) {
  int64_t words = 0;
  bool in_word = false;
  for (size_t pos = 0; pos < text.size();) {
    size_t length = 1;
    const char32_t cp = utf8::DecodeAt(text, pos, &length);
    const bool space = utf8::IsSpace(cp);
    if (!space && !in_word) ++words;
    in_word = !space;
    pos += length;
  }
  return words;
}

int64_t MinutesFromField(std::string_view text) {
  const std::optional<int64_t> n = ParseWholeNumber(text);
  return n && *n > 0 ? *n : 10;
}

int64_t WordsPerFile(int64_t words, int64_t bytes, int64_t minutes) {
  if (bytes < 2) return words;
  // W × 60 × M stays far inside 64 bits for any text that fits in memory
  // and M of at most 60 (the field's limit); larger M only comes from tests.
  const __int128 product = static_cast<__int128>(words) * 60 * minutes;
  const __int128 result = product / (bytes / 2);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  return result > kMax ? kMax : static_cast<int64_t>(result);
}

int64_t ProposedFiles(int64_t words, int64_t words_per_file) {
  return words / std::max<int64_t>(words_per_file, 1) + 1;
}

int64_t BytesPerMinute(morse::AudioFileFormat format) {
  switch (format) {
    case morse::AudioFileFormat::Wav:
      return 1323000;
    case morse::AudioFileFormat::Flac:
      return 291000;
    case morse::AudioFileFormat::Ogg:
      return 60000;
    case morse::AudioFileFormat::Opus:
      return 260000;
    case morse::AudioFileFormat::Mp3:
      return 240000;
  }
  return 1323000;
}

double MegabytesPerFile(int64_t minutes, morse::AudioFileFormat format) {
  return static_cast<double>(minutes) * static_cast<double>(BytesPerMinute(format)) / 1048576.0;
}

int64_t FileCountFromField(std::string_view text, int64_t proposed) {
  const std::optional<int64_t> n = ParseWholeNumber(text);
  return n && *n > 0 ? *n : proposed;
}

WaveEstimate EstimateWave(int64_t words, int64_t bytes, std::string_view minutes_field,
                          std::string_view file_count_field, morse::AudioFileFormat format) {
  WaveEstimate e;
  e.Minutes = MinutesFromField(minutes_field);
  e.WordsPerFile = WordsPerFile(words, bytes, e.Minutes);
  e.ProposedFiles = ProposedFiles(words, e.WordsPerFile);
  e.FileCount = FileCountFromField(file_count_field, e.ProposedFiles);
  e.MegabytesPerFile = MegabytesPerFile(e.Minutes, format);
  return e;
}

std::string WaveInfoText(const WaveEstimate& e) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer,
                "\n [yellow]Generating up to %" PRId64 " files (Max %" PRId64
                " mins each)\nMaximum Output: ~%.1f MB | (~%.1f MB max per file)[-]\n"
                "[gray]*Note: Actual size will be smaller if your text doesn't fill the "
                "block.[-]",
                e.FileCount, e.Minutes, static_cast<double>(e.FileCount) * e.MegabytesPerFile,
                e.MegabytesPerFile);
  return buffer;
}

std::string DefaultPrefix(const std::string& loaded_file_name) {
  if (loaded_file_name.empty()) return "kivo_export";
  const size_t dot = loaded_file_name.rfind('.');
  return "kivo_" + loaded_file_name.substr(0, dot);
}

int64_t PlannedFiles(int64_t words, int64_t words_per_file, int64_t max_files) {
  if (words <= 0) return 0;
  const auto total = static_cast<size_t>(words);
  const size_t per_file = words_per_file > 0 ? static_cast<size_t>(words_per_file) : total;
  int64_t files = 0;
  for (size_t consumed = 0; consumed < total && files < max_files; ++files) {
    consumed += morse::ExportChunkSize(total - consumed, per_file);
  }
  return files;
}

namespace {

// `text` with its "WAV" replaced by the name of `format`.
std::string ForFormat(std::string text, morse::AudioFileFormat format) {
  const size_t at = text.find("WAV");
  if (at != std::string::npos) text.replace(at, 3, morse::AudioFileFormatName(format));
  return text;
}

}  // namespace

std::string ExportStartedStatus(morse::AudioFileFormat format) {
  return ForFormat(kExportStartedStatus, format);
}

std::string ExportDoneStatus(morse::AudioFileFormat format) {
  return ForFormat(kExportDoneStatus, format);
}

std::string ExportProgressText(int64_t written, int64_t planned, morse::AudioFileFormat format) {
  return ExportStartedStatus(format) + " [white]" + std::to_string(written) + " of " +
         std::to_string(planned) + " files written";
}

}  // namespace kivo::app
