// The one call through which the command line runs a book export: the
// prepared text, the folder, the file prefix, the cut into files and the
// audio options. Everything format- and speed-related the command line
// knows is handed over here, so switching the engine behind it changes
// this file only.
//
// Today's engine writes WAV on one thread; the other formats are refused
// with an error until an engine that writes them is behind this call. Runs
// on the caller's thread (the command's main thread); never throws.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "morse/batch_export.h"

namespace kivo::app::cli {

enum class AudioFormat { kWav, kFlac, kOgg, kOpus, kMp3 };

// "wav", "flac", "ogg", "opus", "mp3" and back; nullopt for any other name.
std::optional<AudioFormat> AudioFormatFromName(std::string_view name);
std::string AudioFormatName(AudioFormat format);

struct BookExportOptions {
  AudioFormat Format = AudioFormat::kWav;
  double Quality = 0.5;  // 0 (smallest) to 1 (best)
  int Jobs = 1;          // files rendered at the same time, at least 1
};

struct BookExportProgress {
  int64_t FilesDone = 0;
  double AudioSeconds = 0;  // of the files done
};
using BookProgressFunc = std::function<void(const BookExportProgress&)>;

// One export of the dialog's kind: at most `maxFiles` files of
// `wordsPerFile` words in `folder` (which exists), named from `prefix`.
// `onProgress`, when set, is called on the caller's thread after each file.
morse::ExportResult ExportBook(const std::string& text, const std::string& folder,
                               const std::string& prefix, int64_t wordsPerFile, int64_t maxFiles,
                               const BookExportOptions& options,
                               const BookProgressFunc& onProgress);

// Seconds of audio in a written file (from its size and the export's
// sample format), 0 when it cannot be read. Any thread.
double AudioSecondsOfFile(const std::string& path);

}  // namespace kivo::app::cli
