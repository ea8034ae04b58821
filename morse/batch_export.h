// Batch export: a prepared text as a numbered series of audio files of
// bounded length ("<prefix>_<speed label>_<n>.<ext>", n from 1), in WAV or a
// compressed format.
//
// The export cuts the words into chunks of the words per file (a rest of at
// most 10 % more goes into the last file), builds each chunk's playlist and
// renders it at 11 025 samples per second. Graduating speed runs across the
// whole series: each file starts at the speed the text has reached at its
// first word and ends at the speed of its last word.
//
// The per-file speeds live in the export's own copy of the settings, taken
// once at the start and handed to the renderer; the live settings are never
// written, so a dialog save or the play-time accounting during an export can
// never store a temporary speed. Likewise the export renders with the
// code-table and word-list snapshots it took at the start.
//
// Files are independent: with several jobs, files are rendered and encoded
// on that many threads, each into a temporary name in the folder, and the
// export's own thread renames them over their final names in file order.
// Names, order and bytes are those of a one-job run; at most `Jobs` files
// are in memory at a time. A file is never left half-written under its final
// name: an earlier file of the same name stays until the new one is whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/play_context.h"
#include "morse/playlist.h"
#include "morse/sndfile/audio_file_format.h"

namespace kivo::morse {

inline constexpr int64_t kExportSampleRate = 11025;
inline constexpr char kNoTextToExport[] = "no text to export";

struct ExportResult {
  // The files written, in order; those written before an error stay.
  std::vector<std::string> Paths;
  // OK, "no text to export", the first render or write error, or the
  // invalid-timing-mode message (the export ends at it like at any error).
  Status Error;
};

// What every file of an export says about itself where its format has
// tags (morse/sndfile/audio_file_writer.h): each file's title is "<Title>
// <n>" (n as in its name), the first file of a chapter is titled with the
// chapter's first words, the track is the file's place in the whole export
// over the number of files, and the comment names the file's speeds.
struct ExportTags {
  std::string Title;  // empty: the prefix
  std::string Artist = "KIVO";
  std::string Album;  // empty: the prefix
  std::string Date;   // empty: the local date when the export starts
};

// How the files are written.
struct ExportOptions {
  AudioFileFormat Format = AudioFileFormat::Wav;
  // 0 (smallest, fastest) to 1 (best), mapped to the encoder's compression
  // level or bitrate; ignored for WAV.
  double Quality = 0.5;
  // Files rendered and encoded at the same time; 1 or fewer: one.
  int Jobs = 1;
  // The folder and prefix as given, with no expansion of $NAME, ${NAME} or
  // a leading ~ (the command line: the shell has expanded what the user
  // meant). Off: expanded by ResolvePath, as the Wave dialog does.
  bool LiteralNames = false;
  ExportTags Tags;
};

// Everything an export reads besides its arguments, taken once by the caller.
struct ExportInputs {
  config::UserSettings Settings;
  std::shared_ptr<const CodeTables> Tables;  // must not be null
  IWRMatcher IsIWR;                          // null: no word is an IWR word
};

// The live settings, code tables and word list (when IWR is on), now.
ExportInputs LiveExportInputs();

// Exports the words of `text` (split at white space; shuffled first when
// RandomOrder is on) into at most `max_files` files of `words_per_file` words
// (all words in one file when 0 or fewer) in `folder`. Each path is the
// folder joined with the file name, passed through ResolvePath (unless the
// options ask for literal names). A chunk without a sendable word writes no
// file and uses no file number. When two files would get the same path the
// export writes nothing and fails with "file names would collide: <path>
// would be written more than once". Before writing, the stale temporary
// files of an earlier, killed export of the same prefix in the folder are
// removed; the export's own temporary files are registered with
// base/pending_files, so a signal or an early exit removes them. Runs on
// the caller's worker thread; reads the live settings, code tables and
// word list once at the start; never throws.
//
// `on_file_written`, when set, is called on the export's thread after each
// file is on disk under its final name, in file order, with the number of
// files written so far (for a progress display; it must not throw).
using ExportProgress = std::function<void(int64_t files_written)>;
ExportResult ExportWAVBatch(const std::string& text, const std::string& folder,
                            const std::string& prefix, int64_t words_per_file, int64_t max_files,
                            const ExportProgress& on_file_written = nullptr);

// The same in the format, quality and number of jobs of `options`, from the
// live settings, code tables and word list (LiveExportInputs). Never throws:
// any failure, an exception included, ends the export as its Error.
ExportResult ExportBatch(const std::string& text, const std::string& folder,
                         const std::string& prefix, int64_t words_per_file, int64_t max_files,
                         const ExportOptions& options,
                         const ExportProgress& on_file_written = nullptr);

// The same from explicit inputs instead of the live state (the command
// line's settings file and overrides). Never throws.
ExportResult ExportBatch(const ExportInputs& inputs, const std::string& text,
                         const std::string& folder, const std::string& prefix,
                         int64_t words_per_file, int64_t max_files, const ExportOptions& options,
                         const ExportProgress& on_file_written = nullptr);

// What the export reports after each file is in place under its final name.
struct ExportedFile {
  int64_t FilesWritten = 0;  // files written so far, this one included
  std::string Path;          // its final path
  std::string Title;         // its title tag (also for WAV, which has no tags)
  double AudioSeconds = 0;   // its length: rendered samples / kExportSampleRate
};
using ExportFileReport = std::function<void(const ExportedFile&)>;

// ExportBatch from explicit inputs, reporting each file with its path and
// audio length (for a progress display that shows hours of audio without
// reading the files back). Called on the export's thread, in file order;
// it must not throw. Never throws.
ExportResult ExportBatchReporting(const ExportInputs& inputs, const std::string& text,
                                  const std::string& folder, const std::string& prefix,
                                  int64_t words_per_file, int64_t max_files,
                                  const ExportOptions& options, const ExportFileReport& on_file);

// One chapter of a book: its prepared text and the title of its first file
// (empty: the usual "<title> <n>").
struct ExportChapter {
  std::string Text;
  std::string Title;
};

// The title of a chapter's first file from the chapter's raw text: its first
// words (up to six, within 60 bytes), as valid UTF-8 (a byte that is not
// becomes U+FFFD). Pure.
std::string ChapterTitle(std::string_view text);

// ExportBatchReporting for a book in chapters: each chapter starts a new
// series of files, "<prefix>_<speed label>_<chapter>-<n>.<ext>" (chapter and
// n from 1; a chapter without a sendable word takes no number). The cut
// into files, the file count limit, graduating speed and the track numbers
// run across the whole book. Never throws.
ExportResult ExportChapters(const ExportInputs& inputs, const std::vector<ExportChapter>& chapters,
                            const std::string& folder, const std::string& prefix,
                            int64_t words_per_file, int64_t max_files, const ExportOptions& options,
                            const ExportFileReport& on_file);

// The pieces of the export, exposed for tests.

// Words of the next chunk when `remaining` words are left: `words_per_file`,
// unless the rest is at most trunc(1.1 × words_per_file), which all go into it.
size_t ExportChunkSize(size_t remaining, size_t words_per_file);

// The settings copy of one file: `base` with CharacterSpeed, EffectiveSpeed,
// IWRSpeed and EndSpeed set for a chunk of `chunk_size` words starting at
// word `consumed` of `total_words`, when base.EndSpeed > base.CharacterSpeed;
// otherwise `base` unchanged.
config::UserSettings ExportFileSettings(const config::UserSettings& base, size_t total_words,
                                        size_t consumed, size_t chunk_size);

// "<prefix>_<speed label>_<number>.<extension of format>", or with a
// chapter above 0 "<prefix>_<speed label>_<chapter>-<number>.<extension>".
std::string ExportFileName(const std::string& prefix, const config::UserSettings& file_settings,
                           int number, AudioFileFormat format = AudioFileFormat::Wav,
                           int chapter = 0);

// The comment tag of a file: its spacing and speeds and its tone, as
// "Standard 20 wpm, 600 Hz", "Farnsworth 25 wpm, effective 15 wpm, 700 Hz"
// or "Standard 20 to 24.5 wpm, 600 Hz" (graduating speed).
std::string ExportSpeedComment(const config::UserSettings& file_settings);

}  // namespace kivo::morse
