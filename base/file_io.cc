#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/pending_files.h"

namespace kivo::base {

Status ErrnoStatus(std::string_view op, const std::string& path, int error) {
  std::string message(op);
  if (!message.empty()) message += ' ';
  return Status::Error(message + path + ": " + std::strerror(error));
}

Status WriteAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), std::min(data.size(), kWritePieceBytes));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrnoStatus("write", path, n < 0 ? errno : EIO);
    data.remove_prefix(static_cast<size_t>(n));
  }
  return Status::OK();
}

Status OpenRegularFile(const std::string& path, int* fd) {
  *fd = -1;
  // O_NONBLOCK: opening a FIFO with no writer, or some device files, would
  // otherwise wait here for ever before the check below can refuse them.
  const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0) return ErrnoStatus("", path, errno);
  struct stat st {};
  if (::fstat(opened, &st) != 0) {
    const int error = errno;
    ::close(opened);
    return ErrnoStatus("", path, error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(opened);
    return S_ISDIR(st.st_mode) ? ErrnoStatus("", path, EISDIR)
                               : Status::Error(path + ": not a regular file");
  }
  const int flags = ::fcntl(opened, F_GETFL);
  if (flags >= 0) (void)::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  *fd = opened;
  return Status::OK();
}

Status ReadWholeFile(const std::string& path, std::string* content, size_t limit) {
  content->clear();
  int fd = -1;
  if (Status opened = OpenRegularFile(path, &fd); !opened.ok()) return opened;
  const auto too_large = [&path, limit] {
    return Status::Error(path + ": file too large (over " + std::to_string(limit) + " bytes)");
  };
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    if (static_cast<uint64_t>(st.st_size) > limit) {
      ::close(fd);
      return too_large();
    }
    content->reserve(static_cast<size_t>(st.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      content->clear();
      return ErrnoStatus("", path, error);
    }
    // A file that grows while it is read is still bounded.
    if (static_cast<size_t>(n) > limit - content->size()) {
      ::close(fd);
      content->clear();
      return too_large();
    }
    content->append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return Status::OK();
}

Status WriteWholeFile(const std::string& path, std::string_view data) {
  return WriteWholeFile(path, {data});
}

Status WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
  const int fd = OpenForWholeWrite(path);
  if (fd < 0) return ErrnoStatus("open", path, errno);
  ::fchmod(fd, 0644);  // open() applies the umask; a replaced file keeps its old bits
  Status written = Status::OK();
  for (std::string_view piece : pieces) {
    if (written = WriteAll(fd, piece, path); !written.ok()) break;
  }
  if (!written.ok()) {
    ::close(fd);
    ::unlink(path.c_str());
    return written;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    return ErrnoStatus("close", path, error);
  }
  return Status::OK();
}

}  // namespace kivo::base
