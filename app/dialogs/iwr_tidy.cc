#include "app/dialogs/iwr_tidy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/atomic_file.h"
#include "base/file_io.h"
#include "base/utf8.h"
#include "morse/iwr_manager.h"
#include "morse/resolve_path.h"

namespace kivo::app {
namespace {

// A blank or comment line as it stands; a word line tidied, or nothing when
// no word remains (the line is then dropped).
std::optional<std::string> TidyLine(std::string_view line) {
  std::string_view trimmed = utf8::TrimSpace(line);
  if (trimmed.empty() || trimmed.front() == '#') return std::string(line);
  std::string out;
  for (const std::string& field : utf8::Fields(trimmed)) {
    std::string_view word = field;
    bool starred = !word.empty() && word.back() == '*';
    if (starred) word.remove_suffix(1);
    if (word.empty()) continue;
    if (!out.empty()) out += ' ';
    out += utf8::ToUpper(word);
    if (starred) out += '*';
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace

std::string ChooseIWREditPath() {
  std::string path = morse::ResolvePath("kivoIWR.txt");
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return path;
  std::string config_copy = morse::ConfigIWRPath();
  if (config_copy.empty()) return path;
  return morse::ResolvePath(config_copy);
}

std::string ReadIWRForEdit(const std::string& path) {
  std::string content;
  if (!base::ReadWholeFile(path, &content, kMaxIWREditBytes).ok()) {
    return std::string(kIWRLoadErrorText);
  }
  return content;
}

std::string TidyIWRText(std::string_view text) {
  std::string out;
  bool first = true;
  size_t pos = 0;
  while (true) {
    size_t lf = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos);
    if (std::optional<std::string> tidied = TidyLine(line)) {
      if (!first) out += '\n';
      out += *tidied;
      first = false;
    }
    if (lf == std::string_view::npos) break;
    pos = lf + 1;
  }
  return out;
}

Status WriteIWRFile(const std::string& path, std::string_view text) {
  // The editor could not show such a file, so its Save must not replace it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != ENOENT && errno != EISDIR) {
    return Status::Error(path + ": " + std::strerror(errno) + "; the file is left as it is");
  }
  return base::WriteFileAtomic(path, text, 0644);
}

}  // namespace kivo::app
