#include "morse/sndfile/sndfile_writer.h"

#include <samplerate.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "morse/sndfile/file_descriptor.h"

namespace kivo::morse {
namespace {

// Samples handed to libsndfile (and libsamplerate) per call.
constexpr size_t kBlockSamples = 1 << 15;

int MajorFormat(AudioFormat format) {
  switch (format) {
    case AudioFormat::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFormat::Ogg: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFormat::Opus: return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case AudioFormat::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case AudioFormat::Wav: break;
  }
  return 0;
}

// Sets the encoder's quality: FLAC's compression level, the VBR quality of
// Vorbis and Opus, a constant MP3 bitrate (compression 0 is the highest).
bool SetQuality(SNDFILE* file, AudioFormat format, double quality) {
  switch (format) {
    case AudioFormat::Flac:
      return sf_command(file, SFC_SET_COMPRESSION_LEVEL, &quality, sizeof quality) == SF_TRUE;
    case AudioFormat::Ogg:
    case AudioFormat::Opus:
      return sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality) == SF_TRUE;
    case AudioFormat::Mp3: {
      int mode = SF_BITRATE_MODE_CONSTANT;
      double level = 1.0 - quality;
      return sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode) == SF_TRUE &&
             sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level) == SF_TRUE;
    }
    case AudioFormat::Wav: break;
  }
  return true;
}

// The samples of `pcm` from `first`, at most `count`, as native shorts.
void CopySamples(std::span<const uint8_t> pcm, size_t first, size_t count, short* out) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pcm.data() + 2 * (first + i);
    out[i] = static_cast<short>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
  }
}

// Feeds the samples to `file` at their own rate; false when libsndfile
// wrote fewer than given.
bool WriteAtOwnRate(SNDFILE* file, std::span<const uint8_t> pcm) {
  const size_t total = pcm.size() / 2;
  std::vector<short> block(kBlockSamples);
  for (size_t done = 0; done < total;) {
    const size_t n = std::min(kBlockSamples, total - done);
    CopySamples(pcm, done, n, block.data());
    if (sf_write_short(file, block.data(), sf_count_t(n)) != sf_count_t(n)) return false;
    done += n;
  }
  return true;
}

// Feeds the samples to `file` converted from `inRate` to `outRate` by
// band-limited interpolation, so the duration is kept to the frame. An
// empty string, or the converter's or writer's failure.
std::string WriteResampled(SNDFILE* file, std::span<const uint8_t> pcm, int inRate,
                           int outRate) {
  int error = 0;
  SRC_STATE* state = src_new(SRC_SINC_FASTEST, 1, &error);
  if (state == nullptr) return src_strerror(error);
  const double ratio = double(outRate) / double(inRate);
  const size_t total = pcm.size() / 2;
  std::vector<short> shorts(kBlockSamples);
  std::vector<float> in(kBlockSamples);
  std::vector<float> out(size_t(double(kBlockSamples) * ratio) + 64);
  std::string failure;
  size_t fed = 0;
  size_t pending = 0;  // samples of `in` not yet taken by the converter
  for (;;) {
    if (pending == 0 && fed < total) {
      const size_t n = std::min(kBlockSamples, total - fed);
      CopySamples(pcm, fed, n, shorts.data());
      src_short_to_float_array(shorts.data(), in.data(), int(n));
      fed += n;
      pending = n;
    }
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = long(pending);
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.end_of_input = fed == total ? 1 : 0;
    data.src_ratio = ratio;
    if ((error = src_process(state, &data)) != 0) {
      failure = src_strerror(error);
      break;
    }
    if (data.input_frames_used > 0 && size_t(data.input_frames_used) < pending) {
      std::memmove(in.data(), in.data() + data.input_frames_used,
                   (pending - size_t(data.input_frames_used)) * sizeof(float));
    }
    pending -= size_t(data.input_frames_used);
    if (data.output_frames_gen > 0 &&
        sf_write_float(file, out.data(), data.output_frames_gen) != data.output_frames_gen) {
      failure = sf_strerror(file);
      break;
    }
    if (data.end_of_input && pending == 0 && data.output_frames_gen == 0) break;
  }
  src_delete(state);
  return failure;
}

class SndfileWriter final : public AudioFileWriter {
 public:
  SndfileWriter(AudioFormat format, double quality) : format_(format), quality_(quality) {}

  Status Write(const std::string& path, std::span<const uint8_t> pcm, int rate,
               const AudioFileTags& tags) const override {
    const int fd = OpenForWriting(path);
    if (fd < 0) return Status::Error("open " + path + ": " + std::strerror(errno));
    SF_INFO info{};
    info.samplerate = AudioFormatSampleRate(format_, rate);
    info.channels = 1;
    info.format = MajorFormat(format_);
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (file == nullptr) return Fail(fd, path, "open", sf_strerror(nullptr));

    std::string failure;
    if (!SetQuality(file, format_, quality_)) failure = "quality not accepted";
    if (failure.empty() && !tags.Title.empty()) {
      sf_set_string(file, SF_STR_TITLE, tags.Title.c_str());
    }
    if (failure.empty() && tags.TrackNumber > 0) {
      sf_set_string(file, SF_STR_TRACKNUMBER, std::to_string(tags.TrackNumber).c_str());
    }
    if (failure.empty()) {
      if (info.samplerate == rate) {
        if (!WriteAtOwnRate(file, pcm)) failure = sf_strerror(file);
      } else {
        failure = WriteResampled(file, pcm, rate, info.samplerate);
      }
    }
    if (failure.empty() && sf_error(file) != SF_ERR_NO_ERROR) failure = sf_strerror(file);
    const int closed = sf_close(file);  // flushes the encoder's last pages
    if (failure.empty() && closed != 0) failure = sf_error_number(closed);
    if (!failure.empty()) return Fail(fd, path, "write", failure);
    if (::close(fd) != 0) {
      const std::string reason = std::strerror(errno);
      ::unlink(path.c_str());
      return Status::Error("close " + path + ": " + reason);
    }
    return Status::OK();
  }

 private:
  static Status Fail(int fd, const std::string& path, const char* what,
                     const std::string& reason) {
    ::close(fd);
    ::unlink(path.c_str());
    return Status::Error(std::string(what) + " " + path + ": " + reason);
  }

  AudioFormat format_;
  double quality_;
};

}  // namespace

std::unique_ptr<AudioFileWriter> MakeSndfileWriter(AudioFormat format, double quality) {
  return std::make_unique<SndfileWriter>(format, quality);
}

}  // namespace kivo::morse
