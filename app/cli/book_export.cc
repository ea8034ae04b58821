#include "app/cli/book_export.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "morse/wav_render.h"

namespace kivo::app::cli {
namespace {

constexpr std::array<std::pair<AudioFormat, std::string_view>, 5> kFormatNames{{
    {AudioFormat::kWav, "wav"},
    {AudioFormat::kFlac, "flac"},
    {AudioFormat::kOgg, "ogg"},
    {AudioFormat::kOpus, "opus"},
    {AudioFormat::kMp3, "mp3"},
}};

// The file with number `number` that the export has just written in
// `folder`: "<prefix>_<speed label>_<number>.wav". The speed label is the
// engine's to choose (it follows a graduating speed), so the newest match
// is taken.
std::string WrittenFile(const std::string& folder, const std::string& prefix, int64_t number) {
  const std::string head = prefix + "_";
  const std::string tail = "_" + std::to_string(number) + ".wav";
  std::error_code ec;
  std::string best;
  std::filesystem::file_time_type bestTime{};
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
      continue;
    }
    std::error_code timeError;
    const auto time = entry.last_write_time(timeError);
    if (!timeError && (best.empty() || time > bestTime)) {
      best = entry.path().string();
      bestTime = time;
    }
  }
  return best;
}

}  // namespace

std::optional<AudioFormat> AudioFormatFromName(std::string_view name) {
  for (const auto& [format, text] : kFormatNames) {
    if (text == name) return format;
  }
  return std::nullopt;
}

std::string AudioFormatName(AudioFormat format) {
  for (const auto& [f, text] : kFormatNames) {
    if (f == format) return std::string(text);
  }
  return "wav";
}

double AudioSecondsOfFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return 0;
  const auto size = static_cast<double>(st.st_size);
  const auto header = static_cast<double>(morse::kWavHeaderSize);
  if (size <= header) return 0;
  return (size - header) / (2.0 * static_cast<double>(morse::kExportSampleRate));
}

morse::ExportResult ExportBook(const std::string& text, const std::string& folder,
                               const std::string& prefix, int64_t wordsPerFile, int64_t maxFiles,
                               const BookExportOptions& options,
                               const BookProgressFunc& onProgress) {
  if (options.Format != AudioFormat::kWav) {
    morse::ExportResult refused;
    refused.Error = Status::Error(AudioFormatName(options.Format) +
                                  " export is not available in this build; use --format wav");
    return refused;
  }
  // Today's engine renders one file after the other; Jobs and Quality do
  // not apply to WAV.
  BookExportProgress progress;
  morse::ExportProgress perFile;
  if (onProgress) {
    perFile = [&](int64_t written) {
      progress.FilesDone = written;
      progress.AudioSeconds += AudioSecondsOfFile(WrittenFile(folder, prefix, written));
      onProgress(progress);
    };
  }
  return morse::ExportWAVBatch(text, folder, prefix, wordsPerFile, maxFiles, perFile);
}

}  // namespace kivo::app::cli
