#include "app/cli/book_export.h"

namespace kivo::app::cli {

morse::ExportResult ExportBook(const morse::ExportInputs& inputs, const std::string& text,
                               const std::string& folder, const std::string& prefix,
                               int64_t wordsPerFile, int64_t maxFiles,
                               const BookExportOptions& options,
                               const BookProgressFunc& onProgress) {
  BookExportProgress progress;
  morse::ExportFileReport onFile;
  if (onProgress) {
    onFile = [&](const morse::ExportedFile& file) {
      progress.FilesDone = file.FilesWritten;
      progress.AudioSeconds += file.AudioSeconds;
      onProgress(progress);
    };
  }
  return morse::ExportBatchReporting(inputs, text, folder, prefix, wordsPerFile, maxFiles, options,
                                     onFile);
}

}  // namespace kivo::app::cli
