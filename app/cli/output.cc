#include "app/cli/output.h"

#include <cerrno>
#include <cstring>

namespace kivo::app::cli {
namespace {

void PrintWriteError(std::FILE* err, int error) {
  std::fprintf(err, "kivo: write error: %s\n", std::strerror(error != 0 ? error : EIO));
  std::fflush(err);
}

}  // namespace

int WriteOutput(std::FILE* out, std::FILE* err, std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (written && std::fflush(out) == 0) return 0;
  PrintWriteError(err, errno);
  // Reported once: what is left in the buffer is dropped at the close.
  std::clearerr(out);
  return kWriteFailedStatus;
}

int ReportWriteError(std::FILE* out, std::FILE* err) {
  PrintWriteError(err, errno);
  std::clearerr(out);
  return kWriteFailedStatus;
}

bool CloseOutput(std::FILE* out, std::FILE* err, bool report) {
  errno = 0;
  bool ok = std::fflush(out) == 0 && std::ferror(out) == 0;
  int error = errno;
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok && report) PrintWriteError(err, error);
  return ok;
}

}  // namespace kivo::app::cli
