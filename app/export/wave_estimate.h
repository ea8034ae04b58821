// The wave export dialog's arithmetic and texts, apart from any widget: the
// input rules of its number fields, the estimate of words per file, files
// and megabytes, the information text, the default file prefix and the
// progress text of a running export.
//
// The estimate counts on about two characters of text per second of audio,
// whatever the speed settings:
//   M = the Minutes/File field when it is a positive whole number, else 10;
//   P = W when L < 2, else trunc(W × 60 × M / floor(L / 2)) words per file
//       (W words, L bytes of the prepared text; computed exactly in
//       integers, so no rounding of a real can cost a word);
//   F = W / max(P, 1) + 1 files proposed (whole-number division);
//   S = M × B / 1 048 576 MB per file, B the bytes of a minute of the
//       chosen format: 1 323 000 for WAV (11 025 samples per second, 2
//       bytes each); for the compressed formats at the export's quality
//       0.5, as measured on English text at 20 wpm: FLAC 291 000, Ogg
//       Vorbis 60 000, Opus 260 000, MP3 240 000 (32 kbit/s, constant).
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "morse/sndfile/audio_file_format.h"

namespace kivo::app {

// A whole decimal number: an optional '+' or '-' and one or more digits,
// within the 64-bit range; nothing otherwise.
std::optional<int64_t> ParseWholeNumber(std::string_view text);

// Input rules while typing: Minutes/File takes empty or a whole number from
// 1 to 60; Number Of Files takes a whole number, a lone minus sign, or empty.
bool AcceptMinutes(std::string_view text);
bool AcceptFileCount(std::string_view text);

// Words of a text: the pieces between runs of white space.
int64_t CountWords(std::string_view text);

// M from the Minutes/File field text.
int64_t MinutesFromField(std::string_view text);
// P, F and S as above.
int64_t WordsPerFile(int64_t words, int64_t bytes, int64_t minutes);
int64_t ProposedFiles(int64_t words, int64_t words_per_file);
double MegabytesPerFile(int64_t minutes,
                        morse::AudioFileFormat format = morse::AudioFileFormat::Wav);

// B above: the bytes of one minute of audio in `format`.
int64_t BytesPerMinute(morse::AudioFileFormat format);

// The file count the dialog works with: the Number Of Files field when it
// holds a positive whole number, otherwise `proposed`.
int64_t FileCountFromField(std::string_view text, int64_t proposed);

// The whole estimate for the dialog's current fields.
struct WaveEstimate {
  int64_t Minutes = 10;         // M
  int64_t WordsPerFile = 0;     // P
  int64_t ProposedFiles = 0;    // F
  int64_t FileCount = 0;        // the field's count, or F
  double MegabytesPerFile = 0;  // S
};
WaveEstimate EstimateWave(int64_t words, int64_t bytes, std::string_view minutes_field,
                          std::string_view file_count_field,
                          morse::AudioFileFormat format = morse::AudioFileFormat::Wav);

// The information text above the form for `estimate`.
std::string WaveInfoText(const WaveEstimate& estimate);

// "kivo_" and the loaded file's name without its extension (from its last
// "."), or "kivo_export" when no file name is known.
std::string DefaultPrefix(const std::string& loaded_file_name);

// The files an export of `words` words at `words_per_file` words per file
// writes at most, with at most `max_files` files: the chunks it cuts (a rest
// of at most 10 % more joins the last chunk).
int64_t PlannedFiles(int64_t words, int64_t words_per_file, int64_t max_files);

// The status line while an export runs, after `written` of `planned` files.
std::string ExportProgressText(int64_t written, int64_t planned,
                               morse::AudioFileFormat format = morse::AudioFileFormat::Wav);

// The status texts of an export in `format`: the WAV texts below, with the
// format's name in place of "WAV" for the others.
std::string ExportStartedStatus(morse::AudioFileFormat format);
std::string ExportDoneStatus(morse::AudioFileFormat format);

// The status texts of the export.
inline constexpr char kExportStartedStatus[] = " [yellow]Generating WAV files, please wait...";
inline constexpr char kExportDoneStatus[] = " [#00FF00]WAV files generated successfully!";
inline constexpr char kExportFailedPrefix[] = " [red]Export failed: ";
inline constexpr char kCannotCreateFolderStatus[] = " [red]Error: Cannot create save directory![-]";

}  // namespace kivo::app
