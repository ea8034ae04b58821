#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "base/file_io.h"

namespace kivo::base {
namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}
std::function<Status(const std::string&)>& Hook() {
  static std::function<Status(const std::string&)> hook;
  return hook;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The file a write to `path` must replace: the final target of a chain of
// symbolic links (so every link survives, a dangling one included, and the
// new file is created where the last link points), else `path` itself.
std::string ReplacementTarget(const std::string& path) {
  std::filesystem::path current(path);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), link, sizeof link - 1);
    if (n < 0) break;
    const std::filesystem::path next(std::string(link, static_cast<size_t>(n)));
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

}  // namespace

Status MakeDirectories(const std::string& dir, mode_t mode) {
  if (dir.empty()) return Status::OK();
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    return S_ISDIR(st.st_mode) ? Status::OK() : ErrnoStatus("mkdir", dir, ENOTDIR);
  }
  std::filesystem::path parent = std::filesystem::path(dir).parent_path();
  if (!parent.empty() && parent != dir) {
    Status st_parent = MakeDirectories(parent.string(), mode);
    if (!st_parent.ok()) return st_parent;
  }
  if (::mkdir(dir.c_str(), mode) != 0) {
    int err = errno;
    if (err == EEXIST && IsDirectory(dir)) return Status::OK();
    return ErrnoStatus("mkdir", dir, err);
  }
  return Status::OK();
}

Status WriteFileAtomic(const std::string& path, std::string_view data, mode_t mode) {
  static std::atomic<unsigned> counter{0};
  const std::string target = ReplacementTarget(path);
  std::filesystem::path target_path(target);
  std::filesystem::path dir = target_path.parent_path();
  const std::string base = target_path.filename().string();

  // The rename would replace a file whatever its own permission; a file the
  // user may not write is not replaced either.
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 &&
      ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return ErrnoStatus("write", target, errno);
  }

  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = (dir / ("." + base + "." + std::to_string(::getpid()) + "." +
                   std::to_string(counter.fetch_add(1)) + ".tmp"))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) return ErrnoStatus("open", temp, errno);
  }

  // Keep the permission bits the user gave an existing file.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  }

  Status st = WriteAll(fd, data, temp);
  if (st.ok() && ::fsync(fd) != 0) st = ErrnoStatus("sync", temp, errno);
  if (::close(fd) != 0 && st.ok()) st = ErrnoStatus("close", temp, errno);
  if (st.ok()) {
    std::lock_guard<std::mutex> lock(HookMutex());
    if (Hook()) st = Hook()(temp);
  }
  if (st.ok() && ::rename(temp.c_str(), target.c_str()) != 0) {
    st = Status::Error("rename " + temp + " " + target + ": " + std::strerror(errno));
  }
  if (!st.ok()) {
    ::unlink(temp.c_str());
    return st;
  }
  // Make the rename itself durable; a failure here loses nothing already
  // visible, so it is not reported.
  int dir_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return Status::OK();
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::filesystem::path target(ReplacementTarget(path));
  const std::string prefix = "." + target.filename().string() + ".";
  std::error_code ec;
  std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(),
                                         ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
    // .<base>.<pid>.<n>.tmp: two runs of digits between the dots.
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const size_t dot = middle.find('.');
    auto digits = [](std::string_view t) {
      return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dot == std::string::npos || !digits(std::string_view(middle).substr(0, dot)) ||
        !digits(std::string_view(middle).substr(dot + 1))) {
      continue;
    }
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

void SetBeforeRenameHookForTesting(std::function<Status(const std::string& temp_path)> hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  Hook() = std::move(hook);
}

}  // namespace kivo::base
