#include "base/log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace kivo::log {
namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
FILE* g_file = nullptr;
std::string g_path;

std::string Prefix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S ", &local);
  return buf;
}

}  // namespace

void Line(std::string_view text) {
  std::string line = Prefix();
  line.append(text);
  if (line.empty() || line.back() != '\n') line.push_back('\n');
  std::lock_guard<std::mutex> lock(Mutex());
  FILE* out = g_file ? g_file : stderr;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
}

std::string Real(double value) {
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

Status OpenLogFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(Mutex());
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return Status::Error("open " + path + ": " + std::strerror(errno));
  if (g_file) std::fclose(g_file);
  g_file = f;
  g_path = path;
  return Status::OK();
}

void CloseLogFile() {
  std::lock_guard<std::mutex> lock(Mutex());
  if (!g_file) return;
  std::fclose(g_file);
  g_file = nullptr;
  struct stat st {};
  if (::stat(g_path.c_str(), &st) == 0 && st.st_size == 0) ::unlink(g_path.c_str());
  g_path.clear();
}

}  // namespace kivo::log
