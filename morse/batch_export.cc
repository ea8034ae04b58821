#include "morse/batch_export.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <new>
#include <unordered_set>
#include <utility>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/pending_files.h"
#include "base/utf8.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/playlist.h"
#include "morse/resolve_path.h"
#include "morse/sndfile/audio_file_writer.h"
#include "morse/timing.h"
#include "morse/wav_render.h"

namespace kivo::morse {
namespace {

// The word-list test of one export: the snapshot of the active manager's
// map taken at the start, as isIWRMatch would answer it.
IWRMatcher SnapshotMatcher() {
  IWRManager* manager = ActiveIWRManager.load();
  if (manager == nullptr || !manager->IWREnabled.load()) return nullptr;
  std::shared_ptr<const WordMap> words = manager->Words();
  return [words](const std::string& form) { return words->count(form) > 0; };
}

// The message of an exception that escaped an export step.
Status FromException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return Status::Error("out of memory");
  } catch (const std::exception& e) {
    return Status::Error(e.what());
  } catch (...) {
    return Status::Error("unexpected failure");
  }
}

// One file: everything its job needs, owned by the job.
struct FileJob {
  std::vector<PlayContext> Playlist;
  config::UserSettings Settings;
  std::string FinalPath;
  std::string TemporaryPath;
  AudioFileTags Tags;
  // Set by the job once rendered; read after its Status is received.
  double AudioSeconds = 0;
};

// Renders and encodes one file into its temporary path. Never throws.
// `rate` is the format's own (Opus is rendered at 48 000 Hz directly, so
// nothing is resampled).
Status RunFileJob(FileJob& job, const CodeTables& tables, const AudioFileWriter& writer, int rate) {
  try {
    WAVBytes bytes;
    Status status = RenderWAV(job.Playlist, rate, job.Settings, tables, &bytes);
    if (!status.ok()) return status;
    job.AudioSeconds =
        static_cast<double>(WAVSamples(bytes).size() / 2) / static_cast<double>(rate);
    status = writer.Write(job.TemporaryPath, WAVSamples(bytes), rate, job.Tags);
    return NamedAsFinal(status, job.TemporaryPath, job.FinalPath);
  } catch (...) {
    ::unlink(job.TemporaryPath.c_str());
    return FromException(std::current_exception());
  }
}

// The path of a file named `name` in `folder`: expanded as the Wave dialog
// expands what the user typed, or taken literally (cleaned only).
std::string FilePath(const std::string& folder, const std::string& name,
                     const ExportOptions& options) {
  const std::string joined = JoinPath(folder, name);
  return options.LiteralNames ? joined : ResolvePath(joined);
}

// The start of every file's path, "<folder>/<prefix>_", for the clean-up
// of an earlier export's temporaries.
std::vector<std::string> PrefixPaths(const std::string& folder, const std::string& prefix,
                                     const ExportOptions& options) {
  return {FilePath(folder, prefix + "_", options)};
}


// A path that occurs twice in `paths`, or "".
std::string FirstRepeated(const std::vector<std::string>& paths) {
  std::unordered_set<std::string> seen;
  for (const std::string& path : paths) {
    if (!seen.insert(path).second) return path;
  }
  return std::string();
}

// A file being written: its job and, with more than one job, its thread's
// answer.
struct InFlight {
  std::shared_ptr<FileJob> Job;
  std::string TemporaryPath;
  std::future<Status> Done;
};

// The local date, "YYYY-MM-DD".
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// The first words of a chapter for its first file's title: up to six words,
// cut at a word boundary within 60 bytes.
std::string FirstWords(const std::vector<std::string>& words) {
  std::string title;
  for (size_t i = 0; i < words.size() && i < 6; ++i) {
    if (!title.empty() && title.size() + 1 + words[i].size() > 60) break;
    if (!title.empty()) title += ' ';
    title += words[i];
  }
  return title;
}

// One file of the plan: which chapter, and which of its words.
struct PlannedFile {
  size_t Chapter = 0;
  size_t Consumed = 0;  // words of the whole book before this file
  size_t First = 0;     // first word within the chapter
  size_t Size = 0;
  int Number = 0;  // within its series
};

// Writes the files, adding each path to result->Paths; returns the error
// that ended the export, if any. `numbered_chapters`: chapter names.
Status Export(const ExportInputs& inputs, const std::vector<ExportChapter>& chapters,
              bool numbered_chapters, const std::string& folder, const std::string& prefix,
              int64_t words_per_file, int64_t max_files, const ExportOptions& options,
              const ExportFileReport& on_file_written, ExportResult* result) {
  if (!inputs.Tables) return Status::Error("no code tables to export with");

  // One copy of everything the export reads, kept to the end.
  const config::UserSettings& base = inputs.Settings;
  const std::shared_ptr<const CodeTables> tables = inputs.Tables;
  const IWRMatcher& is_iwr = inputs.IsIWR;
  PlaylistRandom rng = NewPlaylistRandom();
  const std::unique_ptr<AudioFileWriter> writer =
      MakeAudioFileWriter(options.Format, options.Quality);
  const size_t jobs = size_t(std::max(1, options.Jobs));
  const int rate = AudioFileSampleRate(options.Format, int(kExportSampleRate));

  std::vector<std::vector<std::string>> words;
  size_t total = 0;
  for (const ExportChapter& chapter : chapters) {
    words.push_back(utf8::Fields(chapter.Text));
    if (base.RandomOrder) std::shuffle(words.back().begin(), words.back().end(), rng);
    total += words.back().size();
  }
  if (total == 0) return Status::Error(kNoTextToExport);
  const size_t per_file = words_per_file > 0 ? static_cast<size_t>(words_per_file) : total;

  // The plan first, so that every file knows the number of files: a chunk
  // without a sendable word writes no file and uses no number.
  std::vector<PlannedFile> plan;
  {
    size_t consumed = 0;
    PlaylistRandom scratch(0);  // sendability does not depend on the draw
    for (size_t c = 0; c < words.size(); ++c) {
      int number = 0;
      for (size_t first = 0; first < words[c].size() && int64_t(plan.size()) < max_files;) {
        const size_t size = ExportChunkSize(words[c].size() - first, per_file);
        const config::UserSettings settings = ExportFileSettings(base, total, consumed, size);
        const auto from = words[c].begin() + static_cast<std::ptrdiff_t>(first);
        const std::vector<std::string> chunk(from, from + static_cast<std::ptrdiff_t>(size));
        if (!BuildExportPlaylist(chunk, settings, *tables, is_iwr, scratch).empty()) {
          plan.push_back({c, consumed, first, size, ++number});
        }
        first += size;
        consumed += size;
      }
    }
  }
  if (plan.empty()) return Status::OK();

  const std::string title_base = options.Tags.Title.empty() ? prefix : options.Tags.Title;
  AudioFileTags book_tags;
  book_tags.Artist = options.Tags.Artist;
  book_tags.Album = options.Tags.Album.empty() ? prefix : options.Tags.Album;
  book_tags.Date = options.Tags.Date.empty() ? Today() : options.Tags.Date;
  book_tags.TrackTotal = int(plan.size());

  // The series number of each chapter that has files, from 1.
  std::vector<int> series(chapters.size(), 0);
  for (int next = 0; const PlannedFile& file : plan) {
    if (series[file.Chapter] == 0) series[file.Chapter] = ++next;
  }

  // Every name first: an export whose names would collide (an expansion
  // that swallows the file number) writes nothing, rather than files that
  // overwrite each other.
  std::vector<std::string> paths;
  for (const PlannedFile& planned : plan) {
    const int chapter = numbered_chapters ? series[planned.Chapter] : 0;
    const config::UserSettings settings =
        ExportFileSettings(base, total, planned.Consumed, planned.Size);
    paths.push_back(FilePath(
        folder, ExportFileName(prefix, settings, planned.Number, options.Format, chapter),
        options));
  }
  if (const std::string twice = FirstRepeated(paths); !twice.empty()) {
    return Status::Error("file names would collide: " + twice + " would be written more than once");
  }
  // What an earlier export of the same names left when it was killed.
  for (const std::string& path : PrefixPaths(folder, prefix, options)) {
    const size_t slash = path.rfind('/');
    base::RemoveStaleTemporariesWithPrefix(
        slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash),
        slash == std::string::npos ? path : path.substr(slash + 1));
  }

  // Files are put in place in order; a failure discards every later file.
  std::deque<InFlight> in_flight;
  int64_t written = 0;
  auto finish_oldest = [&]() -> Status {
    InFlight file = std::move(in_flight.front());
    in_flight.pop_front();
    Status status = file.Done.get();
    if (status.ok()) status = PutInPlace(file.TemporaryPath, file.Job->FinalPath);
    base::ReleasePendingFile(file.TemporaryPath);
    if (!status.ok()) return status;
    result->Paths.push_back(file.Job->FinalPath);
    ++written;
    if (on_file_written) {
      on_file_written({written, file.Job->FinalPath, file.Job->Tags.Title, file.Job->AudioSeconds});
    }
    return Status::OK();
  };
  auto abandon = [&]() {
    for (InFlight& file : in_flight) {
      if (file.Done.valid()) file.Done.wait();
      ::unlink(file.TemporaryPath.c_str());
      base::ReleasePendingFile(file.TemporaryPath);
    }
    in_flight.clear();
  };
  // Whatever ends the export early, an exception included, waits for the
  // files still being written and removes them.
  struct AbandonAtExit {
    decltype(abandon)& Run;
    ~AbandonAtExit() { Run(); }
  } abandon_at_exit{abandon};

  for (size_t track = 0; track < plan.size(); ++track) {
    const PlannedFile& planned = plan[track];
    const std::vector<std::string>& chapter_words = words[planned.Chapter];
    auto job = std::make_shared<FileJob>();
    job->Settings = ExportFileSettings(base, total, planned.Consumed, planned.Size);
    const auto first = chapter_words.begin() + static_cast<std::ptrdiff_t>(planned.First);
    const std::vector<std::string> chunk(first, first + static_cast<std::ptrdiff_t>(planned.Size));
    job->Playlist = BuildExportPlaylist(chunk, job->Settings, *tables, is_iwr, rng);

    const int chapter = numbered_chapters ? series[planned.Chapter] : 0;
    const std::string number = chapter > 0
                                   ? std::to_string(chapter) + "-" + std::to_string(planned.Number)
                                   : std::to_string(planned.Number);
    job->FinalPath = paths[track];
    job->TemporaryPath = TemporaryPathFor(job->FinalPath);
    base::RegisterPendingFile(job->TemporaryPath);
    job->Tags = book_tags;
    job->Tags.TrackNumber = int(track + 1);
    job->Tags.Title = title_base + " " + number;
    if (planned.Number == 1 && numbered_chapters) {
      const std::string& given = chapters[planned.Chapter].Title;
      const std::string words_title = given.empty() ? FirstWords(chapter_words) : given;
      if (!words_title.empty()) job->Tags.Title = words_title;
    }
    job->Tags.Comment = ExportSpeedComment(job->Settings);

    if (in_flight.size() >= jobs) {
      if (Status status = finish_oldest(); !status.ok()) return status;
    }
    InFlight file{job, job->TemporaryPath, {}};
    if (jobs == 1) {
      std::promise<Status> done;
      done.set_value(RunFileJob(*job, *tables, *writer, rate));
      file.Done = done.get_future();
    } else {
      const AudioFileWriter* w = writer.get();
      file.Done = std::async(std::launch::async, [job, tables, w, rate] {
        return RunFileJob(*job, *tables, *w, rate);
      });
    }
    in_flight.push_back(std::move(file));
  }
  while (!in_flight.empty()) {
    if (Status status = finish_oldest(); !status.ok()) return status;
  }
  return Status::OK();
}

}  // namespace

std::string ChapterTitle(std::string_view text) {
  std::string title;
  for (char32_t cp : utf8::Decode(FirstWords(utf8::Fields(text)))) utf8::Append(cp, &title);
  return title;
}

ExportInputs LiveExportInputs() {
  return {config::CurrentSettings(), LiveCodeTables(), SnapshotMatcher()};
}

size_t ExportChunkSize(size_t remaining, size_t words_per_file) {
  const auto limit = static_cast<size_t>(1.1 * static_cast<double>(words_per_file));
  return remaining > limit ? words_per_file : remaining;
}

config::UserSettings ExportFileSettings(const config::UserSettings& base, size_t total_words,
                                        size_t consumed, size_t chunk_size) {
  config::UserSettings s = base;
  const double c = base.CharacterSpeed;
  const double f = base.EndSpeed;
  if (!(f > c)) return s;
  // The speeds the whole text has reached at the chunk's first and last
  // word, on the ramp a session of the whole text would play.
  const double speed = GraduatedSpeed(c, f, consumed, total_words);
  s.CharacterSpeed = speed;
  s.EffectiveSpeed = base.EffectiveSpeed * speed / c;
  s.IWRSpeed = base.IWRSpeed * speed / c;
  s.EndSpeed = GraduatedSpeed(c, f, consumed + chunk_size - 1, total_words);
  return s;
}

std::string ExportFileName(const std::string& prefix, const config::UserSettings& file_settings,
                           int number, AudioFileFormat format, int chapter) {
  const std::string series = chapter > 0 ? std::to_string(chapter) + "-" : "";
  // The label from the file's own settings: the spacing mode is the
  // export's, not the live settings' (they differ when the command line
  // exports with a settings file or overrides of its own).
  const std::string label = getSpeedBlock(file_settings.CharacterSpeed,
                                          file_settings.EffectiveSpeed, SpacingOf(file_settings));
  return prefix + "_" + label + "_" + series + std::to_string(number) + "." +
         std::string(AudioFileExtension(format));
}

std::string ExportSpeedComment(const config::UserSettings& s) {
  auto tenth = [](double v) { return log::Real(std::round(v * 10) / 10); };
  std::string text = s.UseWordsworth   ? "Wordsworth "
                     : s.UseFarnsworth ? "Farnsworth "
                                       : "Standard ";
  text += tenth(s.CharacterSpeed);
  if (s.EndSpeed > s.CharacterSpeed) text += " to " + tenth(s.EndSpeed);
  text += " wpm";
  if (s.UseWordsworth || s.UseFarnsworth) {
    text += ", effective " + tenth(s.EffectiveSpeed) + " wpm";
  }
  return text + ", " + std::to_string(s.Tone) + " Hz";
}

ExportResult ExportBatch(const ExportInputs& inputs, const std::string& text,
                         const std::string& folder, const std::string& prefix,
                         int64_t words_per_file, int64_t max_files, const ExportOptions& options,
                         const ExportProgress& on_file_written) {
  ExportFileReport on_file;
  if (on_file_written) {
    on_file = [&on_file_written](const ExportedFile& file) { on_file_written(file.FilesWritten); };
  }
  return ExportBatchReporting(inputs, text, folder, prefix, words_per_file, max_files, options,
                              on_file);
}

ExportResult ExportBatchReporting(const ExportInputs& inputs, const std::string& text,
                                  const std::string& folder, const std::string& prefix,
                                  int64_t words_per_file, int64_t max_files,
                                  const ExportOptions& options,
                                  const ExportFileReport& on_file_written) {
  ExportResult result;
  try {
    result.Error = Export(inputs, {ExportChapter{text, ""}}, false, folder, prefix, words_per_file,
                          max_files, options, on_file_written, &result);
  } catch (...) {
    // An invalid timing mode, a failed allocation or any other exception
    // ends the export like any export error.
    result.Error = FromException(std::current_exception());
  }
  return result;
}

ExportResult ExportChapters(const ExportInputs& inputs, const std::vector<ExportChapter>& chapters,
                            const std::string& folder, const std::string& prefix,
                            int64_t words_per_file, int64_t max_files, const ExportOptions& options,
                            const ExportFileReport& on_file) {
  ExportResult result;
  try {
    result.Error = Export(inputs, chapters, true, folder, prefix, words_per_file, max_files,
                          options, on_file, &result);
  } catch (...) {
    result.Error = FromException(std::current_exception());
  }
  return result;
}

ExportResult ExportBatch(const std::string& text, const std::string& folder,
                         const std::string& prefix, int64_t words_per_file, int64_t max_files,
                         const ExportOptions& options, const ExportProgress& on_file_written) {
  ExportResult result;
  try {
    return ExportBatch(LiveExportInputs(), text, folder, prefix, words_per_file, max_files, options,
                       on_file_written);
  } catch (...) {
    result.Error = FromException(std::current_exception());
  }
  return result;
}

ExportResult ExportWAVBatch(const std::string& text, const std::string& folder,
                            const std::string& prefix, int64_t words_per_file, int64_t max_files,
                            const ExportProgress& on_file_written) {
  return ExportBatch(text, folder, prefix, words_per_file, max_files, ExportOptions{},
                     on_file_written);
}

}  // namespace kivo::morse
