#include "base/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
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

bool AllDigits(std::string_view t) {
  return !t.empty() && t.size() <= 18 &&
         t.find_first_not_of("0123456789") == std::string_view::npos;
}

// The parts of a temporary file's name "<head>.<pid>.<n>.tmp": true with
// *head and *pid set when `name` has that form.
bool SplitTemporaryName(const std::string& name, std::string* head, long long* pid) {
  if (!name.ends_with(".tmp")) return false;
  const std::string_view rest(name.data(), name.size() - 4);
  const size_t n_dot = rest.rfind('.');
  if (n_dot == std::string_view::npos || !AllDigits(rest.substr(n_dot + 1))) return false;
  const size_t pid_dot = rest.rfind('.', n_dot == 0 ? 0 : n_dot - 1);
  if (pid_dot == std::string_view::npos || pid_dot == 0) return false;
  const std::string_view pid_text = rest.substr(pid_dot + 1, n_dot - pid_dot - 1);
  if (!AllDigits(pid_text)) return false;
  *head = std::string(rest.substr(0, pid_dot));
  *pid = std::stoll(std::string(pid_text));
  return true;
}

// A temporary file may be removed when the process named in it is gone, or
// when the file has not changed for a minute (a process of that number may
// since have been started anew). The running process's own files are in
// use.
bool IsStale(long long pid, const struct stat& st) {
  if (pid == static_cast<long long>(::getpid())) return false;
  if (std::time(nullptr) - st.st_mtime > kStaleTemporarySeconds) return true;
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporary files in `folder` whose head `wanted` accepts.
void RemoveStale(const std::string& folder, const std::function<bool(const std::string&)>& wanted) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::string head;
    long long pid = 0;
    if (!SplitTemporaryName(name, &head, &pid) || !wanted(head)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && IsStale(pid, st)) {
      ::unlink(it->path().c_str());
    }
  }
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
  const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
  const std::string name = "." + target.filename().string();
  RemoveStale(folder, [&name](const std::string& head) { return head == name; });
}

void RemoveStaleTemporariesWithPrefix(const std::string& folder, const std::string& name_prefix) {
  const std::string hidden = "." + name_prefix;
  RemoveStale(folder.empty() ? "." : folder,
              [&hidden](const std::string& head) { return head.starts_with(hidden); });
}

void SetBeforeRenameHookForTesting(std::function<Status(const std::string& temp_path)> hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  Hook() = std::move(hook);
}

}  // namespace kivo::base
