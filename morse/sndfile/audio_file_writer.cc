#include "morse/sndfile/audio_file_writer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "base/file_io.h"
#include "morse/sndfile/file_descriptor.h"
#include "morse/sndfile/opus_file_writer.h"
#include "morse/sndfile/sndfile_writer.h"
#include "morse/sndfile/wav_header.h"

namespace kivo::morse {
namespace {

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class WavFileWriter final : public AudioFileWriter {
 public:
  Status Write(const std::string& path, std::span<const uint8_t> pcm, int rate,
               const AudioFileTags& /*tags*/) const override {
    if (pcm.size() > uint64_t(UINT32_MAX) - 36) {
      return Status::Error("write " + path + ": WAV data exceeds the 4 GiB limit of the format");
    }
    const auto header = createWavHeader(uint32_t(pcm.size()), uint32_t(rate));
    return base::WriteWholeFile(path, {AsText(header), AsText(pcm)});
  }
};

}  // namespace

Status WriteFileInPieces(const std::string& path, std::span<const uint8_t> bytes) {
  return base::WriteWholeFile(path, AsText(bytes));
}

std::unique_ptr<AudioFileWriter> MakeAudioFileWriter(AudioFileFormat format, double quality) {
  if (format == AudioFileFormat::Wav) return std::make_unique<WavFileWriter>();
  if (format == AudioFileFormat::Opus) return MakeOpusFileWriter(std::clamp(quality, 0.0, 1.0));
  return MakeSndfileWriter(format, std::clamp(quality, 0.0, 1.0));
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
