#include "app/cli/book_export.h"

namespace kivo::app::cli {

morse::ExportResult ExportBook(const morse::ExportInputs& inputs,
                               const std::vector<morse::ExportChapter>& chapters, bool by_chapter,
                               const std::string& folder, const std::string& prefix,
                               int64_t words_per_file, int64_t max_files,
                               const BookExportOptions& options,
                               const BookProgressFunc& on_progress) {
  BookExportProgress progress;
  morse::ExportFileReport on_file;
  if (on_progress) {
    on_file = [&](const morse::ExportedFile& file) {
      progress.FilesDone = file.FilesWritten;
      progress.AudioSeconds += file.AudioSeconds;
      progress.Path = file.Path;
      progress.Title = file.Title;
      progress.FileSeconds = file.AudioSeconds;
      on_progress(progress);
    };
  }
  if (by_chapter) {
    return morse::ExportChapters(inputs, chapters, folder, prefix, words_per_file, max_files,
                                 options, on_file);
  }
  return morse::ExportBatchReporting(inputs, chapters.empty() ? "" : chapters.front().Text, folder,
                                     prefix, words_per_file, max_files, options, on_file);
}

}  // namespace kivo::app::cli
