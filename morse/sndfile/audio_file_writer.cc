#include "morse/sndfile/audio_file_writer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "base/file_io.h"
#include "morse/sndfile/file_descriptor.h"

namespace kivo::morse {
namespace {

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Status WriteFileInPieces(const std::string& path, std::span<const uint8_t> bytes) {
  return base::WriteWholeFile(path, AsText(bytes));
}

std::string TrackText(const AudioFileTags& tags) {
  if (tags.TrackNumber <= 0) return "";
  std::string text = std::to_string(tags.TrackNumber);
  if (tags.TrackTotal > 0) text += "/" + std::to_string(tags.TrackTotal);
  return text;
}

std::string TemporaryPathFor(const std::string& final_path) {
  static std::atomic<uint64_t> counter{0};
  const size_t slash = final_path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : final_path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? final_path : final_path.substr(slash + 1);
  return folder + "." + name + "." + std::to_string(::getpid()) + "." +
         std::to_string(counter.fetch_add(1) + 1) + ".tmp";
}

Status NamedAsFinal(const Status& status, const std::string& temporary_path,
                    const std::string& final_path) {
  if (status.ok()) return status;
  std::string message = status.message();
  const size_t at = message.find(temporary_path);
  if (at != std::string::npos) message.replace(at, temporary_path.size(), final_path);
  return Status::Error(message);
}

Status PutInPlace(const std::string& temporary_path, const std::string& final_path) {
  if (::rename(temporary_path.c_str(), final_path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_path.c_str());
    return base::ErrnoStatus("rename", final_path, error);
  }
  return Status::OK();
}

}  // namespace kivo::morse
