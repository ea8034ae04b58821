#include "morse/batch_export.h"

#include <algorithm>
#include <memory>

#include "config/utf8.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/playlist.h"
#include "morse/resolve_path.h"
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

// Writes the files, adding each path to result->Paths; returns the error
// that ended the export, if any.
Status Export(const std::string& text, const std::string& folder, const std::string& prefix,
              int64_t wordsPerFile, int64_t maxFiles, const ExportProgress& onFileWritten,
              ExportResult* result) {
  std::vector<std::string> words = utf8::Fields(text);
  if (words.empty()) return Status::Error(kNoTextToExport);

  // One copy of everything the export reads, kept to the end.
  const config::UserSettings base = config::CurrentSettings();
  const std::shared_ptr<const CodeTables> tables = LiveCodeTables();
  const IWRMatcher isIWR = SnapshotMatcher();
  PlaylistRandom rng = NewPlaylistRandom();

  if (base.RandomOrder) std::shuffle(words.begin(), words.end(), rng);
  const size_t total = words.size();
  const size_t perFile = wordsPerFile > 0 ? static_cast<size_t>(wordsPerFile) : total;

  size_t consumed = 0;
  int64_t written = 0;
  while (consumed < total && written < maxFiles) {
    const size_t chunkSize = ExportChunkSize(total - consumed, perFile);
    const config::UserSettings fileSettings = ExportFileSettings(base, total, consumed, chunkSize);
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(consumed);
    const std::vector<std::string> chunk(first, first + static_cast<std::ptrdiff_t>(chunkSize));
    consumed += chunkSize;

    const std::vector<PlayContext> playlist =
        BuildExportPlaylist(chunk, fileSettings, *tables, isIWR, rng);
    if (playlist.empty()) continue;

    const std::string name = ExportFileName(prefix, fileSettings, static_cast<int>(written + 1));
    const std::string path = ResolvePath(JoinPath(folder, name));
    Status status = RenderWAVToFile(playlist, path, kExportSampleRate, fileSettings);
    if (!status.ok()) return status;
    result->Paths.push_back(path);
    ++written;
    if (onFileWritten) onFileWritten(written);
  }
  return Status::OK();
}

}  // namespace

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
                           int number) {
  return prefix + "_" + getSpeedBlock(fileSettings.CharacterSpeed, fileSettings.EffectiveSpeed) +
         "_" + std::to_string(number) + ".wav";
}

std::vector<PlayContext> buildPlaylistFromWords(const std::vector<std::string>& words) {
  PlaylistRandom rng = NewPlaylistRandom();
  return BuildExportPlaylist(
      words, config::CurrentSettings(), *LiveCodeTables(),
      [](const std::string& form) { return isIWRMatch(form); }, rng);
}

ExportResult ExportWAVBatch(const std::string& text, const std::string& folder,
                            const std::string& prefix, int64_t wordsPerFile, int64_t maxFiles,
                            const ExportProgress& onFileWritten) {
  ExportResult result;
  try {
    result.Error = Export(text, folder, prefix, wordsPerFile, maxFiles, onFileWritten, &result);
  } catch (const TimingModeError& e) {
    // An invalid timing mode ends the export like any export error.
    result.Error = Status::Error(e.what());
  }
  return result;
}

}  // namespace kivo::morse
