#include "app/cli/export_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/option_checks.h"
#include "app/export/export_folder.h"
#include "app/export/timing_text.h"
#include "app/export/wave_estimate.h"
#include "app/export/wave_input.h"
#include "app/session/file_loader.h"
#include "base/file_io.h"
#include "base/pending_files.h"
#include "base/utf8.h"
#include "config/settings_bounds.h"
#include "config/settings_json.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/resolve_path.h"
#include "morse/sndfile/audio_file_format.h"

namespace kivo::app::cli {
namespace {

using config::kMaxCharacterSpeed, config::kMinCharacterSpeed;
using config::kMaxEffectiveSpeed, config::kMinEffectiveSpeed;
using config::kMaxTone, config::kMinTone;

constexpr char kStdinName[] = "-";
constexpr int64_t kMaxJobs = 4096;

// A real from `low` to `high` that the parser may take: read as the timing
// dialog reads a speed, so "nan", "inf" and hexadecimal forms are refused.
std::string BoundsText(double low, double high) {
  return SpeedText(low) + " to " + SpeedText(high);
}

CLI::Validator RealRange(double low, double high) {
  const std::string range = BoundsText(low, high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        const std::optional<double> value = ReadSpeed(text);
        if (!value) return "Value " + text + " is not a number";
        if (*value < low || *value > high) return "Value " + text + " not in range " + range;
        return std::string();
      },
      "REAL in [" + range + "]");
}

// The message of a whole-number option, in the words of the forms:
// "Minutes must be a whole number from 1 to 60".
std::string WholeMessage(const char* what, int64_t low, int64_t high) {
  return std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
         std::to_string(high);
}

// The --format names: the engine's file-name extensions, WAV first.
std::vector<std::string> FormatNames() {
  std::vector<std::string> names;
  for (const morse::AudioFileFormat format : morse::kAudioFileFormats) {
    names.emplace_back(morse::AudioFileExtension(format));
  }
  return names;
}

void Line(std::FILE* err, const std::string& text) {
  std::fprintf(err, "kivo: %s\n", text.c_str());
  std::fflush(err);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The word list the full-screen program would use, read afresh for each
// export without writing anything: the working-folder copy, else the
// configuration copy, else (a fresh installation, where start-up would
// write it) the default list. Parsed with the live code tables. Returns the
// export's word-list test.
morse::IWRMatcher LoadWordList() {
  std::string content;
  const std::string config_path = morse::ConfigIWRPath();
  if (!base::ReadWholeFile(std::string(morse::kWorkingIWRPath), &content).ok() &&
      (config_path.empty() || !base::ReadWholeFile(config_path, &content).ok())) {
    content = std::string(morse::kDefaultIWRContent);
  }
  auto words = std::make_shared<const morse::WordMap>(morse::ParseIWRWords(content, nullptr));
  return [words](const std::string& form) { return words->count(form) > 0; };
}

// OK when a file can be created in `folder`: a probe file is created and
// removed at once.
Status CheckWritable(const std::string& folder) {
  std::string probe = morse::JoinPath(folder, ".kivo_probe_XXXXXX");
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return Status::Error(std::strerror(errno));
  close(fd);
  unlink(name.data());
  return Status::OK();
}

Status ReadStandardInput(std::string* content) {
  content->clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) return Status::OK();
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string reason = std::strerror(errno);
      content->clear();
      return Status::Error("standard input: " + reason);
    }
    content->append(buffer, static_cast<size_t>(n));
  }
}

std::string Clock(double seconds) {
  const auto total = static_cast<int64_t>(std::max(0.0, seconds) + 0.5);
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(total / 60),
                  static_cast<long long>(total % 60));
  }
  return text;
}

std::string Hours(double audio_seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f h", audio_seconds / 3600.0);
  return text;
}

}  // namespace

int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void DefineExportOptions(CLI::App& command, ExportRequest* request) {
  request->Options.Jobs = DefaultJobs();
  command.footer(R"(EXAMPLES
  kivo export book.txt -o ~/cw/book --minutes 30 --wpm 25 --effective 15 \
      --mode farnsworth
  kivo export book.txt -o ~/cw/mp3 --format mp3 --quality 0.3 --jobs 4
  kivo export novel.txt --format opus --chapter '* * *' --artist 'J. Smith'
      (files kivo_novel_S20_1-1.opus, kivo_novel_S20_1-2.opus, then
      kivo_novel_S20_2-1.opus ..., and the playlist kivo_novel.m3u)
  fold -w 60 news.txt | kivo export - --prefix news -o news)");
  command.add_option("FILE", request->Input, "The text to export, or - for standard input")
      ->required();
  command
      .add_option("-o,--out", request->OutDir,
                  "Folder for the files, created when missing (default: the working folder)")
      ->type_name("DIR");
  command
      .add_option_function<std::string>(
          "--prefix", [request](const std::string& v) { request->Prefix = v; },
          "File name prefix (default: kivo_ and the file's name, or kivo_export)")
      ->type_name("NAME")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            if (utf8::TrimSpace(text).empty()) return "the prefix must not be empty";
            if (text.find('/') != std::string::npos) {
              return "Value " + text + " must not contain /: the prefix names files, not folders";
            }
            return std::string();
          },
          "NAME"));
  command.add_option("--minutes", request->Minutes, "Minutes of audio per file, 1 to 60 (10)")
      ->type_name("N")
      ->transform(WholeNumberIn(1, 60, WholeMessage("Minutes", 1, 60)));
  command
      .add_option_function<std::string>(
          "--format",
          [request](const std::string& v) {
            request->Options.Format =
                morse::AudioFileFormatFromName(v).value_or(morse::AudioFileFormat::Wav);
          },
          "Audio format: wav, flac, ogg, opus or mp3 (wav)")
      ->type_name("FORMAT")
      ->check(CLI::IsMember(FormatNames()));
  command
      .add_option("--quality", request->Options.Quality,
                  "Encoder quality from 0 (smallest) to 1 (best) (0.5)")
      ->type_name("Q")
      ->check(RealRange(0, 1));
  command
      .add_option("--jobs", request->Options.Jobs, "Files encoded at once (the number of cores)")
      ->type_name("N")
      ->transform(WholeNumberIn(1, kMaxJobs, WholeMessage("Jobs", 1, kMaxJobs)));
  command
      .add_option("--title", request->Options.Tags.Title,
                  "Title of each file before its number (default: the prefix)")
      ->type_name("TEXT");
  command.add_option("--artist", request->Options.Tags.Artist, "Artist of the files (KIVO)")
      ->type_name("TEXT");
  command.add_option("--album", request->Options.Tags.Album, "Album of the files (the prefix)")
      ->type_name("TEXT");
  command
      .add_option_function<std::string>(
          "--chapter", [request](const std::string& v) { request->ChapterMark = v; },
          "A line holding only MARK starts a chapter: files PREFIX_SPEED_CHAPTER-N")
      ->type_name("MARK");
  command
      .add_option_function<std::string>(
          "--settings", [request](const std::string& v) { request->SettingsFile = v; },
          "Settings file to read (default: the user's; never written)")
      ->type_name("FILE");
  command
      .add_option_function<double>(
          "--wpm", [request](const double& v) { request->Wpm = v; },
          "Character speed, words per minute (" +
              BoundsText(kMinCharacterSpeed, kMaxCharacterSpeed) + ")")
      ->type_name("WPM")
      ->check(RealRange(kMinCharacterSpeed, kMaxCharacterSpeed));
  command
      .add_option_function<double>(
          "--effective", [request](const double& v) { request->Effective = v; },
          "Effective speed for Farnsworth and Wordsworth spacing (" +
              BoundsText(kMinEffectiveSpeed, kMaxEffectiveSpeed) + ")")
      ->type_name("WPM")
      ->check(RealRange(kMinEffectiveSpeed, kMaxEffectiveSpeed));
  command
      .add_option_function<std::string>(
          "--mode",
          [request](const std::string& v) {
            request->Mode = v == "farnsworth"   ? kModeFarnsworth
                            : v == "wordsworth" ? kModeWordsworth
                                                : kModeStandard;
          },
          "Spacing: standard, farnsworth or wordsworth")
      ->type_name("MODE")
      ->check(CLI::IsMember({"standard", "farnsworth", "wordsworth"}));
  command
      .add_option_function<int64_t>(
          "--tone", [request](const int64_t& v) { request->Tone = v; },
          "Tone in Hz (" + BoundsText(kMinTone, kMaxTone) + ")")
      ->type_name("HZ")
      ->transform(WholeNumberIn(kMinTone, kMaxTone, WholeMessage("Tone", kMinTone, kMaxTone)));
  command.add_flag_function(
      "--iwr,!--no-iwr", [request](int64_t count) { request->IWR = count > 0; },
      "Send the word-list words at their own speed and tone, or not");
}

Subcommand ExportSubcommand(std::function<int(const ExportRequest&)> run) {
  Subcommand sub;
  sub.Name = "export";
  sub.Description = "Export a text as numbered audio files, without a terminal or sound device";
  sub.Define = [run = std::move(run)](CLI::App& command) -> std::function<int()> {
    auto request = std::make_shared<ExportRequest>();
    DefineExportOptions(command, request.get());
    return [request, run] {
      if (run) return run(*request);
      // Ctrl-C or a kill during the export leaves no partial file behind.
      base::RemovePendingFilesOnSignals();
      return RunExport(*request, RealExportEnvironment());
    };
  };
  return sub;
}

ExportEnvironment RealExportEnvironment() {
  ExportEnvironment env;
  env.ReadStdin = ReadStandardInput;
  env.Err = stderr;
  env.ErrIsTerminal = isatty(STDERR_FILENO) == 1;
  const char* term = std::getenv("TERM");
  env.ErrCanErase =
      env.ErrIsTerminal && term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
  env.Engine = ExportBook;
  env.Now = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  return env;
}

Status ReadExportSettings(const std::string& path, bool must_exist, config::UserSettings* settings,
                          std::vector<std::string>* adjusted) {
  std::string data;
  if (Status read = base::ReadWholeFile(path, &data); !read.ok()) {
    if (must_exist) return Status::Error("cannot read settings file " + read.message());
    *settings = config::DefaultSettings();
    return Status::OK();
  }
  config::UserSettings decoded;
  if (Status status = config::DecodeSettings(data, &decoded); !status.ok()) {
    return Status::Error("bad settings file " + path + ": " + status.message());
  }
  if (decoded.IWRTone == 0) decoded.IWRTone = 600;
  std::vector<std::string> changes = config::BringIntoPlayableRange(&decoded);
  if (adjusted != nullptr) *adjusted = std::move(changes);
  *settings = decoded;
  return Status::OK();
}

void ApplyOverrides(const ExportRequest& request, config::UserSettings* settings) {
  if (request.Wpm) settings->CharacterSpeed = *request.Wpm;
  if (request.Effective) settings->EffectiveSpeed = *request.Effective;
  if (request.Mode) {
    settings->UseStandard = *request.Mode == kModeStandard;
    settings->UseFarnsworth = *request.Mode == kModeFarnsworth;
    settings->UseWordsworth = *request.Mode == kModeWordsworth;
  }
  if (request.Tone) settings->Tone = *request.Tone;
  if (request.IWR) settings->IWREnabled = *request.IWR;
}

std::optional<std::string> RefusedSpacing(const ExportRequest& request,
                                          const config::UserSettings& settings) {
  if (!request.Wpm && !request.Effective && !request.Mode) return std::nullopt;
  if (settings.UseStandard || !(settings.EffectiveSpeed >= settings.CharacterSpeed)) {
    return std::nullopt;
  }
  return "--effective " + SpeedText(settings.EffectiveSpeed) + " with --wpm " +
         SpeedText(settings.CharacterSpeed) + ": Character Speed must be > Effective Speed";
}

std::vector<std::string> SplitChapters(const std::string& text, const std::string& mark) {
  std::vector<std::string> chapters(1);
  const std::string_view wanted = utf8::TrimSpace(mark);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if (!wanted.empty() && utf8::TrimSpace(line) == wanted) {
      if (!chapters.back().empty()) chapters.emplace_back();
    } else {
      chapters.back().append(line);
      chapters.back() += '\n';
    }
    start = end + 1;
  }
  if (chapters.size() > 1 && utf8::Fields(chapters.back()).empty()) chapters.pop_back();
  return chapters;
}

std::string PlaylistText(const std::vector<PlaylistEntry>& entries) {
  std::string text = "#EXTM3U\n";
  for (const PlaylistEntry& e : entries) {
    text += "#EXTINF:" + std::to_string(static_cast<int64_t>(e.Seconds + 0.5)) + ",";
    for (const char c : e.Title) text += (c == '\n' || c == '\r') ? ' ' : c;
    text += "\n" + e.Name + "\n";
  }
  return text;
}

std::string ProgressLine(int64_t done, int64_t planned, double audio_seconds,
                         double elapsed_seconds) {
  planned = std::max(planned, done);
  const int64_t percent = planned > 0 ? done * 100 / planned : 0;
  std::string text = std::to_string(done) + "/" + std::to_string(planned) + " files  " +
                     std::to_string(percent) + "%  " + Hours(audio_seconds) + " audio";
  if (done > 0 && planned > done) {
    const double left =
        elapsed_seconds / static_cast<double>(done) * static_cast<double>(planned - done);
    text += "  " + Clock(left) + " left";
  }
  return text;
}

std::string SummaryLine(size_t files, double audio_seconds, const std::string& folder,
                        double elapsed_seconds) {
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%.1f s", elapsed_seconds);
  return "wrote " + std::to_string(files) + (files == 1 ? " file (" : " files (") +
         Hours(audio_seconds) + " of audio) to " + folder + " in " + elapsed;
}

int RunExport(const ExportRequest& request, const ExportEnvironment& env) {
  const double started = env.Now();

  // The settings and the input are read first, each failure reported on a
  // line of its own; the folder is created only when both are usable.
  const std::string settings_path = request.SettingsFile.value_or(config::getConfigPath());
  config::UserSettings settings;
  std::vector<std::string> adjusted;
  const Status settings_read =
      ReadExportSettings(settings_path, request.SettingsFile.has_value(), &settings, &adjusted);
  if (!settings_read.ok()) Line(env.Err, settings_read.message());
  for (const std::string& change : adjusted) Line(env.Err, "settings file: " + change);

  const bool from_stdin = request.Input == kStdinName;
  std::string content;
  const Status input_read =
      from_stdin ? env.ReadStdin(&content) : base::ReadWholeFile(request.Input, &content);
  if (!input_read.ok()) Line(env.Err, "cannot read input: " + input_read.message());
  if (!settings_read.ok() || !input_read.ok()) return kExportFailedStatus;

  // The settings never written: the overrides apply in memory only.
  ApplyOverrides(request, &settings);
  if (const std::optional<std::string> refused = RefusedSpacing(request, settings)) {
    Line(env.Err, *refused);
    return kUsageStatus;
  }
  morse::ExportInputs inputs;
  inputs.Settings = settings;
  inputs.Tables = std::make_shared<const morse::CodeTables>(morse::BuildCodeTables(
      settings.UseExtendedPunctuation, settings.UseEuropeanChars, settings.Playprosigns,
      settings.UseSkip, settings.SkipList, settings.EuropeanSkipList));
  // The word list is parsed with the live tables: publish the command's.
  morse::PublishCodeTables(*inputs.Tables);
  inputs.IsIWR = LoadWordList();

  // The text, prepared as a loaded file and then as the dialog's input, a
  // chapter at a time.
  const std::vector<std::string> parts = request.ChapterMark
                                             ? SplitChapters(content, *request.ChapterMark)
                                             : std::vector<std::string>{std::move(content)};
  content = std::string();
  std::vector<morse::ExportChapter> chapters;
  WaveInput input;
  for (const std::string& part : parts) {
    WaveInput prepared = PrepareWaveInput(PrepareFileText(part));
    input.Words += prepared.Words;
    input.Bytes += prepared.Bytes;
    chapters.push_back({std::move(prepared.Text), morse::ChapterTitle(part)});
  }
  if (input.Words == 0) {
    Line(env.Err,
         (from_stdin ? std::string("standard input") : request.Input) + " has no sendable text");
    return kExportFailedStatus;
  }

  // The folder, created as Save creates it, but named literally: the shell
  // has already expanded what the user meant.
  const std::string folder = morse::CleanPath(utf8::TrimSpace(request.OutDir));
  if (Status made = MakeFolders(folder); !made.ok()) {
    Line(env.Err, "cannot create folder " + folder + ": " + made.message());
    return kExportFailedStatus;
  }
  if (Status writable = CheckWritable(folder); !writable.ok()) {
    Line(env.Err, "cannot write to folder " + folder + ": " + writable.message());
    return kExportFailedStatus;
  }

  // The dialog's cut: its prefix, its words per file and its file count.
  const std::string prefix =
      request.Prefix ? std::string(utf8::TrimSpace(*request.Prefix))
                     : DefaultPrefix(from_stdin ? std::string() : BaseName(request.Input));
  const WaveEstimate estimate =
      EstimateWave(input.Words, input.Bytes, std::to_string(request.Minutes), "");
  const int64_t per_file = std::max<int64_t>(estimate.WordsPerFile, 1);
  const int64_t planned = PlannedFiles(input.Words, per_file, estimate.FileCount);

  // The audio seconds come from the engine's report of each file, so the
  // summary needs the progress calls whether or not they are shown.
  double audio = 0;
  std::vector<PlaylistEntry> playlist;
  // The progress line replaces the one before: erased with ESC[K where the
  // terminal takes it, otherwise covered with spaces.
  size_t shown = 0;
  auto show = [&](const std::string& text) {
    std::string out = "\r";
    if (env.ErrCanErase) {
      out += shown > 0 ? "\033[K" + text : text;
    } else {
      out += text;
      if (text.size() < shown) out += std::string(shown - text.size(), ' ') + "\r" + text;
    }
    shown = text.size();
    std::fputs(out.c_str(), env.Err);
    std::fflush(env.Err);
  };
  if (env.ErrIsTerminal) show(ProgressLine(0, planned, 0, 0));
  const BookProgressFunc on_progress = [&](const BookExportProgress& p) {
    audio = p.AudioSeconds;
    playlist.push_back({BaseName(p.Path), p.Title, p.FileSeconds});
    if (!env.ErrIsTerminal) return;
    show(ProgressLine(p.FilesDone, planned, p.AudioSeconds, env.Now() - started));
  };
  BookExportOptions options = request.Options;
  options.LiteralNames = true;
  const morse::ExportResult result =
      env.Engine(inputs, chapters, request.ChapterMark.has_value(), folder, prefix, per_file,
                 estimate.FileCount, options, on_progress);
  if (env.ErrIsTerminal) {
    std::fputs(env.ErrCanErase ? "\r\033[K" : ("\r" + std::string(shown, ' ') + "\r").c_str(),
               env.Err);
  }
  if (!result.Error.ok()) {
    Line(env.Err, "export failed: " + result.Error.message());
    return kExportFailedStatus;
  }
  const std::string playlist_path = morse::JoinPath(folder, prefix + ".m3u");
  if (Status written = base::WriteWholeFile(playlist_path, PlaylistText(playlist)); !written.ok()) {
    Line(env.Err, "export failed: " + written.message());
    return kExportFailedStatus;
  }
  Line(env.Err,
       SummaryLine(result.Paths.size(), audio, AbsoluteLiteralFolder(folder), env.Now() - started));
  return 0;
}

}  // namespace kivo::app::cli
