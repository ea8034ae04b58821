// MakeAudioFileWriter: the writer of each format. WAV is written here by
// our own code; Opus and the libsndfile formats have writers of their own.
#include <algorithm>
#include <memory>

#include "base/file_io.h"
#include "morse/sndfile/audio_file_writer.h"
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

std::unique_ptr<AudioFileWriter> MakeAudioFileWriter(AudioFileFormat format, double quality) {
  if (format == AudioFileFormat::Wav) return std::make_unique<WavFileWriter>();
  if (format == AudioFileFormat::Opus) return MakeOpusFileWriter(std::clamp(quality, 0.0, 1.0));
  return MakeSndfileWriter(format, std::clamp(quality, 0.0, 1.0));
}

}  // namespace kivo::morse
