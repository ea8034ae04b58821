// The one call through which the command line runs a book export: the
// command's own settings, code tables and word list, the prepared text, the
// folder, the file prefix, the cut into files and the audio options
// (format, quality, jobs). Everything format- and speed-related the command
// line knows is handed over here.
//
// Runs on the caller's thread (the command's main thread); the engine's
// worker threads, when Jobs > 1, never call back. Never throws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "morse/batch_export.h"
#include "morse/sndfile/audio_file_format.h"

namespace kivo::app::cli {

// Format, quality (0 smallest to 1 best) and files encoded at once.
using BookExportOptions = morse::ExportOptions;

struct BookExportProgress {
  int64_t FilesDone = 0;
  double AudioSeconds = 0;  // of the files done
  // The file just put in place: its path, title and length.
  std::string Path;
  std::string Title;
  double FileSeconds = 0;
};
using BookProgressFunc = std::function<void(const BookExportProgress&)>;

// One export of the dialog's kind from `inputs` (never the live state): at
// most `max_files` files of `words_per_file` words in `folder` (which exists),
// named from `prefix`, in the format, quality, jobs and tags of `options`.
// One chapter without `by_chapter` is the dialog's series; with it, each
// chapter is a series of its own (morse::ExportChapters).
// `on_progress`, when set, is called on the caller's thread after each file
// is in place, with the audio seconds of the files so far (from the rendered
// samples, not read back from the folder).
morse::ExportResult ExportBook(const morse::ExportInputs& inputs,
                               const std::vector<morse::ExportChapter>& chapters, bool by_chapter,
                               const std::string& folder, const std::string& prefix,
                               int64_t words_per_file, int64_t max_files,
                               const BookExportOptions& options,
                               const BookProgressFunc& on_progress);

}  // namespace kivo::app::cli
