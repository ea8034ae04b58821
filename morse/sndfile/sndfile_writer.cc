#include "morse/sndfile/sndfile_writer.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "morse/sndfile/file_descriptor.h"
#include "morse/sndfile/id3v2_tag.h"
#include "morse/sndfile/ogg_serial.h"

namespace kivo::morse {
namespace {

// Samples handed to libsndfile per call.
constexpr size_t kBlockSamples = 1 << 15;

int MajorFormat(AudioFileFormat format) {
  switch (format) {
    case AudioFileFormat::Flac:
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFileFormat::Ogg:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFileFormat::Mp3:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case AudioFileFormat::Opus:  // opus_file_writer.cc
    case AudioFileFormat::Wav:
      break;
  }
  return 0;
}

// Sets the encoder's quality, 0 the smallest file and 1 the best: FLAC's
// compression level from the highest (0) to the lowest (1), so the same
// samples give the smallest file at 0; the VBR quality of Vorbis; a constant MP3 bitrate
// at 11 025 Hz of 16 kbit/s at 0, 32 kbit/s at 0.5 and 64 kbit/s at 1.
bool SetQuality(SNDFILE* file, AudioFileFormat format, double quality) {
  switch (format) {
    case AudioFileFormat::Flac: {
      // libsndfile's level runs the other way: 1 is the strongest
      // compression.
      double level = 1 - quality;
      return sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level) == SF_TRUE;
    }
    case AudioFileFormat::Ogg:
      return sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality) == SF_TRUE;
    case AudioFileFormat::Mp3: {
      // libsndfile's level 0 is the highest bitrate; at 11 025 Hz level 0.8
      // gives 16 kbit/s, 0.5 gives 32 and 0 gives 64. From 32 kbit/s up the
      // first frame holds the encoder's length tag and the file decodes to
      // exactly its samples; below, decoders also play the encoder's delay
      // and padding (about 0.2 s of silence, most of it before the first
      // tone). libsndfile 1.2 answers the mode command with 0 even when it
      // takes it; only the level's answer tells.
      int mode = SF_BITRATE_MODE_CONSTANT;
      double level = quality <= 0.5 ? 0.8 - 0.6 * quality : 0.5 - (quality - 0.5);
      sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
      return sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level) == SF_TRUE;
    }
    case AudioFileFormat::Opus:
    case AudioFileFormat::Wav:
      break;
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

// The ID3v2.4 frames of an MP3 file's tags.
std::vector<Id3Frame> Id3Frames(const AudioFileTags& tags) {
  return {{"TIT2", tags.Title},      {"TPE1", tags.Artist}, {"TALB", tags.Album},
          {"TRCK", TrackText(tags)}, {"TDRC", tags.Date},   {"COMM", tags.Comment}};
}

// The encoded file, assembled in memory through libsndfile's virtual I/O
// (a compressed file is a small fraction of its samples), then written by
// our own code in pieces.
struct MemoryFile {
  std::vector<uint8_t> Bytes;
  size_t Position = 0;
};

sf_count_t MemoryLength(void* user) {
  return sf_count_t(static_cast<MemoryFile*>(user)->Bytes.size());
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = sf_count_t(file->Position);
  if (whence == SEEK_END) base = sf_count_t(file->Bytes.size());
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  file->Position = size_t(target);
  return target;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  if (file->Position >= file->Bytes.size() || count <= 0) return 0;
  const size_t n = std::min(size_t(count), file->Bytes.size() - file->Position);
  std::memcpy(out, file->Bytes.data() + file->Position, n);
  file->Position += n;
  return sf_count_t(n);
}

sf_count_t MemoryWrite(const void* in, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  if (count <= 0) return 0;
  const size_t n = size_t(count);
  if (file->Position + n > file->Bytes.size()) file->Bytes.resize(file->Position + n);
  std::memcpy(file->Bytes.data() + file->Position, in, n);
  file->Position += n;
  return count;
}

sf_count_t MemoryTell(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->Position); }

class SndfileWriter final : public AudioFileWriter {
 public:
  SndfileWriter(AudioFileFormat format, double quality) : format_(format), quality_(quality) {}

  Status Write(const std::string& path, std::span<const uint8_t> pcm, int rate,
               const AudioFileTags& tags) const override {
    MemoryFile memory;
    memory.Bytes.reserve(pcm.size() / 8);
    if (std::string failure = Encode(pcm, rate, tags, &memory); !failure.empty()) {
      return Status::Error("encode " + path + ": " + failure);
    }
    if (format_ == AudioFileFormat::Ogg) {
      // libsndfile numbers the stream from the clock; a number of the
      // file's own makes the bytes the same on every run.
      SetOggSerialNumber(memory.Bytes, kOggSerialBase + uint32_t(tags.TrackNumber));
    }
    if (format_ == AudioFileFormat::Mp3) {
      const std::vector<uint8_t> tag = BuildId3v24Tag(Id3Frames(tags));
      memory.Bytes.insert(memory.Bytes.begin(), tag.begin(), tag.end());
    }
    return WriteFileInPieces(path, memory.Bytes);
  }

 private:
  static constexpr uint32_t kOggSerialBase = 0x4B49564F;

  std::string Encode(std::span<const uint8_t> pcm, int rate, const AudioFileTags& tags,
                     MemoryFile* memory) const {
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = MajorFormat(format_);
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, memory);
    if (file == nullptr) return sf_strerror(nullptr);

    std::string failure;
    if (!SetQuality(file, format_, quality_)) failure = "quality setting not accepted";
    // MP3 gets its tags as an ID3v2.4 block of our own (UTF-8) put before
    // the frames in Write; libsndfile would write them as ID3v1, which
    // holds only ISO-8859-1.
    if (format_ != AudioFileFormat::Mp3) {
      const std::pair<int, std::string> strings[] = {
          {SF_STR_TITLE, tags.Title}, {SF_STR_ARTIST, tags.Artist},
          {SF_STR_ALBUM, tags.Album}, {SF_STR_TRACKNUMBER, TrackText(tags)},
          {SF_STR_DATE, tags.Date},   {SF_STR_COMMENT, tags.Comment}};
      for (const auto& [kind, value] : strings) {
        if (failure.empty() && !value.empty() && sf_set_string(file, kind, value.c_str()) != 0) {
          failure = "tag not accepted";
        }
      }
    }
    if (failure.empty() && !WriteAtOwnRate(file, pcm)) failure = sf_strerror(file);
    if (failure.empty() && sf_error(file) != SF_ERR_NO_ERROR) failure = sf_strerror(file);
    const int closed = sf_close(file);  // flushes the encoder's last pages
    if (failure.empty() && closed != 0) failure = sf_error_number(closed);
    return failure;
  }

  AudioFileFormat format_;
  double quality_;
};

}  // namespace

std::unique_ptr<AudioFileWriter> MakeSndfileWriter(AudioFileFormat format, double quality) {
  return std::make_unique<SndfileWriter>(format, quality);
}

}  // namespace kivo::morse
