// "kivo export FILE [options]": the book export of the wave dialog, run
// with no terminal and no sound device.
//
// The text is read from FILE (or standard input for "-") and prepared as a
// loaded file is and then as the dialog prepares the input box; the folder,
// prefix, minutes per file and file count follow the dialog's rules and
// defaults, so a WAV export writes the same files, byte for byte, as the
// dialog does for the same text, settings, folder, prefix and minutes.
// Settings come from the user's settings file (or --settings FILE) with the
// command's overrides applied in memory; the settings file is never
// written.
//
// Beside the audio files it writes "<prefix>.m3u", a UTF-8 playlist of the
// files in playing order (players that sort names put _10 before _2).
//
// Exit status 0 when every file is written; 1 with one line per cause on
// standard error otherwise; usage errors are the parser's (status 2), and so
// is an effective speed the Timing dialog would refuse. Names (-o, --prefix,
// the input file's name) are used literally, never expanded. While
// it runs, a progress line on standard error when that is a terminal; one
// summary line at the end in any case.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/book_export.h"
#include "app/cli/subcommand.h"
#include "app/export/timing_text.h"
#include "app/export/wave_estimate.h"
#include "base/status.h"
#include "config/settings.h"

namespace kivo::app::cli {

// Exit status of a failed export.
inline constexpr int kExportFailedStatus = 1;

// What the command line asked for.
struct ExportRequest {
  std::string Input;                       // a path, or "-" for standard input
  std::string OutDir = ".";                // the working folder by default
  std::optional<std::string> Prefix;       // default: the dialog's for the file name
  int64_t Minutes = MinutesFromField("");  // the dialog's default; 1 to 60
  BookExportOptions Options;               // format, quality, jobs, tags
  // A line holding only this text (spaces around it aside) starts a new
  // chapter: its own series of files, "<prefix>_<speed>_<chapter>-<n>".
  std::optional<std::string> ChapterMark;
  std::optional<std::string> SettingsFile;  // default: the user's settings file
  // Overrides of the settings.
  std::optional<double> Wpm;
  std::optional<double> Effective;
  std::optional<int> Mode;  // kModeStandard, kModeFarnsworth, kModeWordsworth
  std::optional<int64_t> Tone;
  std::optional<bool> IWR;
};

// The default --jobs: the number of cores (at least 1).
int DefaultJobs();

// Adds the export's arguments and options to `command`, filling *request
// while parsing. Ranges and names are checked by the parser (a usage
// error names the option). Main thread.
void DefineExportOptions(CLI::App& command, ExportRequest* request);

// The export subcommand; `run` is what runs the parsed request (by
// default RunExport with the real streams and engine).
Subcommand ExportSubcommand(std::function<int(const ExportRequest&)> run = nullptr);

// What the export talks to: the seams of the tests.
struct ExportEnvironment {
  // Reads all of standard input into *content.
  std::function<Status(std::string* content)> ReadStdin;
  std::FILE* Err = stderr;
  bool ErrIsTerminal = false;
  // The terminal takes ESC[K (erase to the end of the line): TERM is set and
  // not "dumb". Otherwise the progress line is overwritten with spaces, and
  // no escape sequence is ever written.
  bool ErrCanErase = false;
  // The engine behind ExportBook's signature.
  std::function<morse::ExportResult(
      const morse::ExportInputs& inputs, const std::vector<morse::ExportChapter>& chapters,
      bool by_chapter, const std::string& folder, const std::string& prefix, int64_t words_per_file,
      int64_t max_files, const BookExportOptions& options, const BookProgressFunc& on_progress)>
      Engine;
  // Seconds on a steady clock, for the time estimates.
  std::function<double()> Now;
};
// Standard input, standard error (a terminal or not), ExportBook and the
// steady clock.
ExportEnvironment RealExportEnvironment();

// Runs the export and returns its exit status. The export gets the
// command's settings and code tables explicitly; the live settings are
// never replaced. The word list is installed in the process-wide manager and
// the command's code tables are published before it is read, because a word
// list is parsed with the live tables (the process runs nothing else).
// Main thread.
int RunExport(const ExportRequest& request, const ExportEnvironment& env);

// The settings an export works with: `path` read and decoded without
// writing anything. A missing file at the user's default path
// (`must_exist` false) gives the fresh-installation defaults; a file that
// cannot be read when given explicitly, or that does not decode, is an
// error. An IWR tone of 0 reads as 600, and a value that cannot be played
// is brought into range, as at start-up; *adjusted (when given) gets one
// line per value moved ("character_speed 0 is out of range; using 10").
Status ReadExportSettings(const std::string& path, bool must_exist, config::UserSettings* settings,
                          std::vector<std::string>* adjusted = nullptr);

// The Timing dialog's refusal of an effective speed not below the
// character speed in Farnsworth or Wordsworth spacing, for a command line
// that set --wpm, --effective or --mode: the line to print (the export then
// ends with the usage status), or nothing when the speeds may be used.
std::optional<std::string> RefusedSpacing(const ExportRequest& request,
                                          const config::UserSettings& settings);

// The request's overrides applied to `settings` (exactly one mode switch on
// when --mode is given).
void ApplyOverrides(const ExportRequest& request, config::UserSettings* settings);

// The text split into chapters at each line that holds only `mark` (spaces
// and a carriage return around it aside); the mark lines themselves are
// dropped. A text without such a line is one chapter.
std::vector<std::string> SplitChapters(const std::string& text, const std::string& mark);

// The playlist of the files written: "#EXTM3U", then for each file an
// "#EXTINF:<whole seconds>,<title>" line and its name (relative to the
// folder the playlist is in).
struct PlaylistEntry {
  std::string Name;
  std::string Title;
  double Seconds = 0;
};
std::string PlaylistText(const std::vector<PlaylistEntry>& entries);

// The progress line: "3/12 files  25%  1.4 h audio  0:42 left" (no time
// left until a file is done).
std::string ProgressLine(int64_t done, int64_t planned, double audio_seconds,
                         double elapsed_seconds);

// The closing line: "kivo: wrote 12 files (3.2 h of audio) to FOLDER in
// 41.0 s".
std::string SummaryLine(size_t files, double audio_seconds, const std::string& folder,
                        double elapsed_seconds);

}  // namespace kivo::app::cli
