#include "morse/batch_export.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// The speed part of a file name, "S20", "F20_12.5" or "W25_15", from the
// file's own settings: the spacing mode is the export's, not the live
// settings' (they differ when the command line exports with a settings file
// or overrides of its own). The same label as getSpeedBlock otherwise.
std::string SpeedLabel(const config::UserSettings& s) {
  auto tenth = [](double v) { return log::Real(std::round(v * 10) / 10); };
  const char* mode = s.UseWordsworth ? "W" : s.UseFarnsworth ? "F" : "S";
  std::string label = mode + tenth(s.CharacterSpeed);
  if (mode[0] != 'S') label += "_" + tenth(s.EffectiveSpeed);
  return label;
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
Status RunFileJob(FileJob& job, const CodeTables& tables, const AudioFileWriter& writer) {
  try {
    WAVBytes bytes;
    Status status = RenderWAV(job.Playlist, kExportSampleRate, job.Settings, tables, &bytes);
    if (!status.ok()) return status;
    job.AudioSeconds =
        static_cast<double>(WAVSamples(bytes).size() / 2) / static_cast<double>(kExportSampleRate);
    status = writer.Write(job.TemporaryPath, WAVSamples(bytes), int(kExportSampleRate), job.Tags);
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

// The final path of every file the export writes, in order: the chunks cut
// as the export cuts them, a chunk without a sendable word using no number.
// The playlists are built with a copy of the export's random source, so the
// export itself draws the same numbers afterwards.
std::vector<std::string> PlannedPaths(const std::vector<std::string>& words, size_t per_file,
                                      int64_t max_files, const config::UserSettings& base,
                                      const CodeTables& tables, const IWRMatcher& is_iwr,
                                      const PlaylistRandom& rng, const std::string& folder,
                                      const std::string& prefix, const ExportOptions& options) {
  PlaylistRandom copy = rng;
  std::vector<std::string> paths;
  const size_t total = words.size();
  size_t consumed = 0;
  while (consumed < total && int64_t(paths.size()) < max_files) {
    const size_t chunk_size = ExportChunkSize(total - consumed, per_file);
    const config::UserSettings settings = ExportFileSettings(base, total, consumed, chunk_size);
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(consumed);
    const std::vector<std::string> chunk(first, first + static_cast<std::ptrdiff_t>(chunk_size));
    consumed += chunk_size;
    if (BuildExportPlaylist(chunk, settings, tables, is_iwr, copy).empty()) continue;
    const int number = static_cast<int>(paths.size() + 1);
    paths.push_back(
        FilePath(folder, ExportFileName(prefix, settings, number, options.Format), options));
  }
  return paths;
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

// Writes the files, adding each path to result->Paths; returns the error
// that ended the export, if any.
Status Export(const ExportInputs& inputs, const std::string& text, const std::string& folder,
              const std::string& prefix, int64_t words_per_file, int64_t max_files,
              const ExportOptions& options, const ExportFileReport& on_file_written,
              ExportResult* result) {
  std::vector<std::string> words = utf8::Fields(text);
  if (words.empty()) return Status::Error(kNoTextToExport);
  if (!inputs.Tables) return Status::Error("no code tables to export with");

  // One copy of everything the export reads, kept to the end.
  const config::UserSettings& base = inputs.Settings;
  const std::shared_ptr<const CodeTables> tables = inputs.Tables;
  const IWRMatcher& is_iwr = inputs.IsIWR;
  PlaylistRandom rng = NewPlaylistRandom();
  const std::unique_ptr<AudioFileWriter> writer =
      MakeAudioFileWriter(options.Format, options.Quality);
  const size_t jobs = size_t(std::max(1, options.Jobs));

  if (base.RandomOrder) std::shuffle(words.begin(), words.end(), rng);
  const size_t total = words.size();
  const size_t per_file = words_per_file > 0 ? static_cast<size_t>(words_per_file) : total;

  // Every name first: an export whose names would collide (an expansion
  // that swallows the file number) writes nothing, rather than files that
  // overwrite each other.
  const std::vector<std::string> paths =
      PlannedPaths(words, per_file, max_files, base, *tables, is_iwr, rng, folder, prefix, options);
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
    if (on_file_written) on_file_written({written, file.Job->FinalPath, file.Job->AudioSeconds});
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

  size_t consumed = 0;
  int64_t planned = 0;
  while (consumed < total && planned < max_files) {
    const size_t chunk_size = ExportChunkSize(total - consumed, per_file);
    auto job = std::make_shared<FileJob>();
    job->Settings = ExportFileSettings(base, total, consumed, chunk_size);
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(consumed);
    const std::vector<std::string> chunk(first, first + static_cast<std::ptrdiff_t>(chunk_size));
    consumed += chunk_size;

    job->Playlist = BuildExportPlaylist(chunk, job->Settings, *tables, is_iwr, rng);
    if (job->Playlist.empty()) continue;

    const int number = static_cast<int>(planned + 1);
    ++planned;
    job->FinalPath = paths[size_t(number - 1)];
    job->TemporaryPath = TemporaryPathFor(job->FinalPath);
    base::RegisterPendingFile(job->TemporaryPath);
    job->Tags = {prefix + " " + std::to_string(number), number};

    if (in_flight.size() >= jobs) {
      if (Status status = finish_oldest(); !status.ok()) return status;
    }
    InFlight file{job, job->TemporaryPath, {}};
    if (jobs == 1) {
      std::promise<Status> done;
      done.set_value(RunFileJob(*job, *tables, *writer));
      file.Done = done.get_future();
    } else {
      const AudioFileWriter* w = writer.get();
      file.Done = std::async(std::launch::async,
                             [job, tables, w] { return RunFileJob(*job, *tables, *w); });
    }
    in_flight.push_back(std::move(file));
  }
  while (!in_flight.empty()) {
    if (Status status = finish_oldest(); !status.ok()) return status;
  }
  return Status::OK();
}

}  // namespace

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
  auto progress = [total_words](size_t x) {
    return total_words > 1 ? static_cast<double>(x) / static_cast<double>(total_words - 1) : 0.0;
  };
  const double speed = c + (f - c) * progress(consumed);
  s.CharacterSpeed = speed;
  s.EffectiveSpeed = base.EffectiveSpeed * speed / c;
  s.IWRSpeed = base.IWRSpeed * speed / c;
  s.EndSpeed = c + (f - c) * progress(consumed + chunk_size - 1);
  return s;
}

std::string ExportFileName(const std::string& prefix, const config::UserSettings& file_settings,
                           int number, AudioFileFormat format) {
  return prefix + "_" + SpeedLabel(file_settings) + "_" + std::to_string(number) + "." +
         std::string(AudioFileExtension(format));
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
    result.Error = Export(inputs, text, folder, prefix, words_per_file, max_files, options,
                          on_file_written, &result);
  } catch (...) {
    // An invalid timing mode, a failed allocation or any other exception
    // ends the export like any export error.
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
