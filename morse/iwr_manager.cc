#include "morse/iwr_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "base/atomic_file.h"
#include "base/file_io.h"
#include "base/utf8.h"
#include "config/config_dir.h"
#include "morse/code_table.h"
#include "morse/resolve_path.h"
#include "morse/sendable_text.h"

namespace kivo::morse {

const std::string_view kDefaultIWRContent =
    "# Add IWR words, one per line.\n"
    "# Lines beginning with # are ignored.\n"
    "# Words ending with * (i.e. QRZ*) match: QRZ QRZ? QRZ. QRZ, QRZ:\n"
    "# To edit, use cursor keys, Backspace, Insert/Delete; Hit Tab to access buttons.\n"
    "# words start below\n"
    "the\n"
    "and\n"
    "qrz?\n";

std::atomic<IWRManager*> ActiveIWRManager{nullptr};

namespace {

constexpr const char* kNotFoundMessage = "kivoIWR.txt not found and could not be generated";
constexpr std::chrono::milliseconds kFailurePause{700};

// Gathers the entries of one file, line by line, in their sendable form under
// the code tables live when it was created (it keeps that snapshot).
class WordCollector {
 public:
  WordCollector() : tables_(LiveCodeTables()) {}

  // Takes one line (without its line feed); false once 500 entries are in.
  bool AddLine(std::string_view raw) {
    std::string_view line = utf8::TrimSpace(raw);
    if (line.empty() || line.front() == '#') return !full();
    for (const std::string& field : utf8::Fields(line)) {
      if (field.size() > kMaxIWRWordBytes) continue;
      std::string word = utf8::ToUpper(field);
      const bool starred = !word.empty() && word.back() == '*';
      if (starred) word.pop_back();
      const std::string form = ProcessMorseString(word, *tables_);
      if (form.empty()) continue;
      Add(form);
      if (starred) {
        for (const char* suffix : {".", ",", "?", ":"}) {
          if (full()) break;
          Add(form + suffix);
        }
      }
      if (full()) return false;
    }
    return true;
  }

  int count() const { return count_; }
  WordMap Take() { return std::move(words_); }

 private:
  bool full() const { return count_ >= kMaxIWREntries; }
  void Add(const std::string& form) {
    words_[form] = IWRWord{form, false, 0};
    ++count_;
  }

  std::shared_ptr<const CodeTables> tables_;
  WordMap words_;
  int count_ = 0;
};

// Splits a stream, or a text already in memory, into lines at line feeds
// (dropping a carriage return before one); a line longer than
// kMaxIWRLineBytes ends the stream. Reading a file, never holds much more
// than one line in memory.
class LineReader {
 public:
  explicit LineReader(std::FILE* file) : file_(file) {}
  explicit LineReader(std::string_view text) : buf_(text), eof_(true) {}

  // Stores the next line in *line (valid until the next call). False at the
  // end, after a read error, or at a line that is too long.
  bool Next(std::string_view* line) {
    for (;;) {
      size_t nl = buf_.find('\n', pos_);
      if (nl != std::string::npos) {
        std::string_view l(buf_.data() + pos_, nl - pos_);
        pos_ = nl + 1;
        return Accept(l, line);
      }
      if (buf_.size() - pos_ > kMaxIWRLineBytes + 1) return false;  // no end within the limit
      if (eof_) {
        if (pos_ >= buf_.size()) return false;
        std::string_view l(buf_.data() + pos_, buf_.size() - pos_);
        pos_ = buf_.size();
        return Accept(l, line);
      }
      buf_.erase(0, pos_);
      pos_ = 0;
      char chunk[16 * 1024];
      size_t n = std::fread(chunk, 1, sizeof chunk, file_);
      if (n == 0) eof_ = true;
      buf_.append(chunk, n);
    }
  }

 private:
  static bool Accept(std::string_view l, std::string_view* line) {
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (l.size() > kMaxIWRLineBytes) return false;
    *line = l;
    return true;
  }

  std::FILE* file_ = nullptr;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Regular files only: a FIFO or device file in the list's place would hang
// start-up or never end (config/file_io.h).
File OpenForReading(const std::string& path, Status* error) {
  int fd = -1;
  if (Status opened = base::OpenRegularFile(path, &fd); !opened.ok()) {
    *error = Status::Error("open " + opened.message());
    return nullptr;
  }
  File f(::fdopen(fd, "rb"));
  if (!f) {
    *error = Status::Error("open " + path + ": " + std::strerror(errno));
    ::close(fd);
  }
  return f;
}

// Writes the default word list to `path` in one call, permission bits 0644.
// Only ever creates the file: a list that exists but cannot be read is the
// user's and is never replaced by the default.
bool WriteDefault(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  ssize_t n = ::write(fd, kDefaultIWRContent.data(), kDefaultIWRContent.size());
  bool ok = n == static_cast<ssize_t>(kDefaultIWRContent.size());
  if (::close(fd) != 0) ok = false;
  return ok;
}

// The entries of every line `reader` gives, up to the first line too long or
// the 500th entry.
WordCollector CollectWords(LineReader& reader) {
  WordCollector collector;
  std::string_view line;
  while (reader.Next(&line) && collector.AddLine(line)) {
  }
  return collector;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

IWRManager::IWRManager() : words_(std::make_shared<const WordMap>()) {}

std::shared_ptr<const WordMap> IWRManager::Words() const {
  std::lock_guard<std::mutex> lock(mu_);
  return words_;
}

bool IWRManager::Contains(std::string_view word) const {
  std::shared_ptr<const WordMap> words = Words();
  return words->find(std::string(word)) != words->end();
}

std::string IWRManager::StatusMessage() const {
  std::lock_guard<std::mutex> lock(mu_);
  return status_;
}

void IWRManager::SetStatus(std::string message) {
  std::lock_guard<std::mutex> lock(mu_);
  status_ = std::move(message);
}

std::string ConfigIWRPath() {
  std::string error;
  std::string dir = config::ConfigDir(&error);
  if (dir.empty()) return "";
  return JoinPath(JoinPath(dir, "KIVO"), "kivoIWR.txt");
}

Status IWRManager::LoadIWRFile() {
  const std::string config_path = ConfigIWRPath();
  std::string source(kWorkingIWRPath);
  Status error;
  File file = OpenForReading(source, &error);
  if (!file && !config_path.empty()) {
    source = config_path;
    file = OpenForReading(source, &error);
    if (!file && WriteDefault(source)) file = OpenForReading(source, &error);
  }
  if (!file) {
    SetStatus(kNotFoundMessage);
    std::this_thread::sleep_for(kFailurePause);
    return error;
  }

  LineReader reader(file.get());
  WordCollector collector = CollectWords(reader);
  file.reset();

  const int count = collector.count();
  {
    std::lock_guard<std::mutex> lock(mu_);
    words_ = std::make_shared<const WordMap>(collector.Take());
    status_ = "Loaded " + std::to_string(count) + " words from " + source;
  }
  return Status::OK();
}

bool isIWRMatch(std::string_view word) {
  IWRManager* manager = ActiveIWRManager.load();
  return manager != nullptr && manager->IWREnabled.load() && manager->Contains(word);
}

WordMap ParseIWRWords(std::string_view content, int* count) {
  LineReader reader(content);
  WordCollector collector = CollectWords(reader);
  if (count != nullptr) *count = collector.count();
  return collector.Take();
}

void checkIWRFiles() {
  const std::string working_path = ResolvePath(kWorkingIWRPath);
  std::string error;
  std::string dir = config::ConfigDir(&error);
  if (dir.empty()) dir = ".";
  const std::string config_path = ResolvePath(JoinPath(JoinPath(dir, "KIVO"), "kivoIWR.txt"));
  // The editor's saves are atomic; a kill during one leaves its temporary.
  base::RemoveStaleTemporaries(working_path);
  base::RemoveStaleTemporaries(config_path);
  if (Exists(working_path)) return;
  if (!Exists(config_path)) WriteDefault(config_path);
}

}  // namespace kivo::morse
