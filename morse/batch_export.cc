#include "morse/batch_export.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <new>
#include <utility>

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
};

// Renders and encodes one file into its temporary path. Never throws.
Status RunFileJob(const FileJob& job, const CodeTables& tables, const AudioFileWriter& writer) {
  try {
    WAVBytes bytes;
    Status status = RenderWAV(job.Playlist, kExportSampleRate, job.Settings, tables, &bytes);
    if (!status.ok()) return status;
    status = writer.Write(job.TemporaryPath, WAVSamples(bytes), int(kExportSampleRate), job.Tags);
    return NamedAsFinal(status, job.TemporaryPath, job.FinalPath);
  } catch (...) {
    ::unlink(job.TemporaryPath.c_str());
    return FromException(std::current_exception());
  }
}

// A file being written: its job and, with more than one job, its thread's
// answer.
struct InFlight {
  std::string FinalPath;
  std::string TemporaryPath;
  std::future<Status> Done;
};

// Writes the files, adding each path to result->Paths; returns the error
// that ended the export, if any.
Status Export(const ExportInputs& inputs, const std::string& text, const std::string& folder,
              const std::string& prefix, int64_t wordsPerFile, int64_t maxFiles,
              const ExportOptions& options, const ExportProgress& onFileWritten,
              ExportResult* result) {
  std::vector<std::string> words = utf8::Fields(text);
  if (words.empty()) return Status::Error(kNoTextToExport);
  if (!inputs.Tables) return Status::Error("no code tables to export with");

  // One copy of everything the export reads, kept to the end.
  const config::UserSettings& base = inputs.Settings;
  const std::shared_ptr<const CodeTables> tables = inputs.Tables;
  const IWRMatcher& isIWR = inputs.IsIWR;
  PlaylistRandom rng = NewPlaylistRandom();
  const std::unique_ptr<AudioFileWriter> writer =
      MakeAudioFileWriter(options.Format, options.Quality);
  const size_t jobs = size_t(std::max(1, options.Jobs));

  if (base.RandomOrder) std::shuffle(words.begin(), words.end(), rng);
  const size_t total = words.size();
  const size_t perFile = wordsPerFile > 0 ? static_cast<size_t>(wordsPerFile) : total;

  // Files are put in place in order; a failure discards every later file.
  std::deque<InFlight> inFlight;
  int64_t written = 0;
  auto finishOldest = [&]() -> Status {
    InFlight file = std::move(inFlight.front());
    inFlight.pop_front();
    Status status = file.Done.get();
    if (status.ok()) status = PutInPlace(file.TemporaryPath, file.FinalPath);
    if (!status.ok()) return status;
    result->Paths.push_back(file.FinalPath);
    ++written;
    if (onFileWritten) onFileWritten(written);
    return Status::OK();
  };
  auto abandon = [&]() {
    for (InFlight& file : inFlight) {
      if (file.Done.valid()) file.Done.wait();
      ::unlink(file.TemporaryPath.c_str());
    }
    inFlight.clear();
  };
  // Whatever ends the export early, an exception included, waits for the
  // files still being written and removes them.
  struct AbandonAtExit {
    decltype(abandon)& run;
    ~AbandonAtExit() { run(); }
  } abandonAtExit{abandon};

  size_t consumed = 0;
  int64_t planned = 0;
  while (consumed < total && planned < maxFiles) {
    const size_t chunkSize = ExportChunkSize(total - consumed, perFile);
    auto job = std::make_shared<FileJob>();
    job->Settings = ExportFileSettings(base, total, consumed, chunkSize);
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(consumed);
    const std::vector<std::string> chunk(first, first + static_cast<std::ptrdiff_t>(chunkSize));
    consumed += chunkSize;

    job->Playlist = BuildExportPlaylist(chunk, job->Settings, *tables, isIWR, rng);
    if (job->Playlist.empty()) continue;

    const int number = static_cast<int>(planned + 1);
    ++planned;
    const std::string name = ExportFileName(prefix, job->Settings, number, options.Format);
    job->FinalPath = ResolvePath(JoinPath(folder, name));
    job->TemporaryPath = TemporaryPathFor(job->FinalPath);
    job->Tags = {prefix + " " + std::to_string(number), number};

    if (inFlight.size() >= jobs) {
      if (Status status = finishOldest(); !status.ok()) return status;
    }
    InFlight file{job->FinalPath, job->TemporaryPath, {}};
    if (jobs == 1) {
      std::promise<Status> done;
      done.set_value(RunFileJob(*job, *tables, *writer));
      file.Done = done.get_future();
    } else {
      const AudioFileWriter* w = writer.get();
      file.Done = std::async(std::launch::async,
                             [job, tables, w] { return RunFileJob(*job, *tables, *w); });
    }
    inFlight.push_back(std::move(file));
  }
  while (!inFlight.empty()) {
    if (Status status = finishOldest(); !status.ok()) return status;
  }
  return Status::OK();
}

}  // namespace

ExportInputs LiveExportInputs() {
  return {config::CurrentSettings(), LiveCodeTables(), SnapshotMatcher()};
}

size_t ExportChunkSize(size_t remaining, size_t wordsPerFile) {
  const auto limit = static_cast<size_t>(1.1 * static_cast<double>(wordsPerFile));
  return remaining > limit ? wordsPerFile : remaining;
}

config::UserSettings ExportFileSettings(const config::UserSettings& base, size_t totalWords,
                                        size_t consumed, size_t chunkSize) {
  config::UserSettings s = base;
  const double c = base.CharacterSpeed;
  const double f = base.EndSpeed;
  if (!(f > c)) return s;
  auto progress = [totalWords](size_t x) {
    return totalWords > 1 ? static_cast<double>(x) / static_cast<double>(totalWords - 1) : 0.0;
  };
  const double speed = c + (f - c) * progress(consumed);
  s.CharacterSpeed = speed;
  s.EffectiveSpeed = base.EffectiveSpeed * speed / c;
  s.IWRSpeed = base.IWRSpeed * speed / c;
  s.EndSpeed = c + (f - c) * progress(consumed + chunkSize - 1);
  return s;
}

std::string ExportFileName(const std::string& prefix, const config::UserSettings& fileSettings,
                           int number, AudioFileFormat format) {
  return prefix + "_" + getSpeedBlock(fileSettings.CharacterSpeed, fileSettings.EffectiveSpeed) +
         "_" + std::to_string(number) + "." + std::string(AudioFileExtension(format));
}

std::vector<PlayContext> buildPlaylistFromWords(const std::vector<std::string>& words) {
  PlaylistRandom rng = NewPlaylistRandom();
  return BuildExportPlaylist(
      words, config::CurrentSettings(), *LiveCodeTables(),
      [](const std::string& form) { return isIWRMatch(form); }, rng);
}

ExportResult ExportBatch(const ExportInputs& inputs, const std::string& text,
                         const std::string& folder, const std::string& prefix, int64_t wordsPerFile,
                         int64_t maxFiles, const ExportOptions& options,
                         const ExportProgress& onFileWritten) {
  ExportResult result;
  try {
    result.Error = Export(inputs, text, folder, prefix, wordsPerFile, maxFiles, options,
                          onFileWritten, &result);
  } catch (...) {
    // An invalid timing mode, a failed allocation or any other exception
    // ends the export like any export error.
    result.Error = FromException(std::current_exception());
  }
  return result;
}

ExportResult ExportBatch(const std::string& text, const std::string& folder,
                         const std::string& prefix, int64_t wordsPerFile, int64_t maxFiles,
                         const ExportOptions& options, const ExportProgress& onFileWritten) {
  ExportResult result;
  try {
    return ExportBatch(LiveExportInputs(), text, folder, prefix, wordsPerFile, maxFiles, options,
                       onFileWritten);
  } catch (...) {
    result.Error = FromException(std::current_exception());
  }
  return result;
}

ExportResult ExportWAVBatch(const std::string& text, const std::string& folder,
                            const std::string& prefix, int64_t wordsPerFile, int64_t maxFiles,
                            const ExportProgress& onFileWritten) {
  return ExportBatch(text, folder, prefix, wordsPerFile, maxFiles, ExportOptions{}, onFileWritten);
}

}  // namespace kivo::morse
