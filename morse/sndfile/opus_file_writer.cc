#include "morse/sndfile/opus_file_writer.h"

#include <ogg/ogg.h>
#include <opus.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "morse/sndfile/file_descriptor.h"

namespace kivo::morse {
namespace {

constexpr int kFrameSamples = 960;  // 20 ms at 48 000 Hz
constexpr size_t kMaxPacketBytes = 4000;
constexpr uint32_t kOggSerialBase = 0x4B49564F;
constexpr char kVendor[] = "KIVO";

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(v >> shift));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  PutLe32(out, uint32_t(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// The identification header: one channel, the pre-skip, 48 kHz input, no
// gain, mapping family 0.
std::vector<uint8_t> OpusHead(int pre_skip) {
  std::vector<uint8_t> head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
  PutLe16(head, uint32_t(pre_skip));
  PutLe32(head, kOpusSampleRate);
  PutLe16(head, 0);
  head.push_back(0);
  return head;
}

// The comment header: the vendor and each non-empty tag as NAME=value.
std::vector<uint8_t> OpusTags(const AudioFileTags& tags) {
  const std::pair<const char*, std::string> fields[] = {
      {"TITLE", tags.Title}, {"ARTIST", tags.Artist},
      {"ALBUM", tags.Album}, {"TRACKNUMBER", TrackText(tags)},
      {"DATE", tags.Date},   {"COMMENT", tags.Comment}};
  std::vector<std::string> comments;
  for (const auto& [name, value] : fields) {
    if (!value.empty()) comments.push_back(std::string(name) + "=" + value);
  }
  std::vector<uint8_t> out = {'O', 'p', 'u', 's', 'T', 'a', 'g', 's'};
  PutText(out, kVendor);
  PutLe32(out, uint32_t(comments.size()));
  for (const std::string& comment : comments) PutText(out, comment);
  return out;
}

// An Ogg stream that appends its pages to a byte vector.
class OggStream {
 public:
  explicit OggStream(uint32_t serial) { ogg_stream_init(&state_, int(serial)); }
  ~OggStream() { ogg_stream_clear(&state_); }
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Adds a packet; `flush` ends its page at once (the headers' own pages).
  void Add(std::vector<uint8_t>& packet_bytes, int64_t granule, bool last, bool flush) {
    ogg_packet packet{};
    packet.packet = packet_bytes.data();
    packet.bytes = long(packet_bytes.size());
    packet.b_o_s = packetno_ == 0 ? 1 : 0;
    packet.e_o_s = last ? 1 : 0;
    packet.granulepos = granule;
    packet.packetno = packetno_++;
    ogg_stream_packetin(&state_, &packet);
    ogg_page page;
    while (flush || last ? ogg_stream_flush(&state_, &page) : ogg_stream_pageout(&state_, &page)) {
      bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
      bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }
  }

  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  ogg_stream_state state_{};
  int64_t packetno_ = 0;
  std::vector<uint8_t> bytes_;
};

struct EncoderDeleter {
  void operator()(OpusEncoder* e) const { opus_encoder_destroy(e); }
};

class OpusFileWriter final : public AudioFileWriter {
 public:
  explicit OpusFileWriter(double quality) : bitrate_(int(6000 + quality * 62000)) {}

  Status Write(const std::string& path, std::span<const uint8_t> pcm, int rate,
               const AudioFileTags& tags) const override {
    if (rate != kOpusSampleRate) {
      return Status::Error("encode " + path + ": Opus takes 48000 Hz, not " + std::to_string(rate));
    }
    std::vector<uint8_t> bytes;
    if (std::string failure = Encode(pcm, tags, &bytes); !failure.empty()) {
      return Status::Error("encode " + path + ": " + failure);
    }
    return WriteFileInPieces(path, bytes);
  }

 private:
  std::string Encode(std::span<const uint8_t> pcm, const AudioFileTags& tags,
                     std::vector<uint8_t>* out) const {
    int error = OPUS_OK;
    std::unique_ptr<OpusEncoder, EncoderDeleter> encoder(
        opus_encoder_create(kOpusSampleRate, 1, OPUS_APPLICATION_AUDIO, &error));
    if (!encoder) return opus_strerror(error);
    OpusEncoder* e = encoder.get();
    opus_int32 lookahead = 0;
    if (opus_encoder_ctl(e, OPUS_SET_BITRATE(bitrate_)) != OPUS_OK ||
        opus_encoder_ctl(e, OPUS_SET_VBR(1)) != OPUS_OK ||
        opus_encoder_ctl(e, OPUS_SET_COMPLEXITY(0)) != OPUS_OK ||
        opus_encoder_ctl(e, OPUS_SET_SIGNAL(OPUS_SIGNAL_MUSIC)) != OPUS_OK ||
        opus_encoder_ctl(e, OPUS_GET_LOOKAHEAD(&lookahead)) != OPUS_OK) {
      return "encoder setting not accepted";
    }

    OggStream stream(kOggSerialBase + uint32_t(tags.TrackNumber));
    stream.Bytes().reserve(pcm.size() / 16);
    std::vector<uint8_t> header = OpusHead(int(lookahead));
    stream.Add(header, 0, false, true);
    header = OpusTags(tags);
    stream.Add(header, 0, false, true);

    // The encoder's delay is fed as trailing silence, so that every sample
    // given comes out after the pre-skip; the last granule position cuts the
    // rest of the last frame.
    const int64_t samples = int64_t(pcm.size() / 2);
    const int64_t end_granule = samples + lookahead;
    const int64_t frames = (end_granule + kFrameSamples - 1) / kFrameSamples;
    std::vector<opus_int16> frame(kFrameSamples);
    std::vector<uint8_t> packet(kMaxPacketBytes);
    for (int64_t f = 0; f < frames; ++f) {
      const int64_t first = f * kFrameSamples;
      for (int i = 0; i < kFrameSamples; ++i) {
        const int64_t at = first + i;
        if (at < samples) {
          const uint8_t* p = pcm.data() + 2 * at;
          frame[size_t(i)] = static_cast<opus_int16>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
        } else {
          frame[size_t(i)] = 0;
        }
      }
      packet.resize(kMaxPacketBytes);
      const opus_int32 n =
          opus_encode(e, frame.data(), kFrameSamples, packet.data(), opus_int32(packet.size()));
      if (n < 0) return opus_strerror(n);
      packet.resize(size_t(n));
      const bool last = f + 1 == frames;
      stream.Add(packet, last ? end_granule : first + kFrameSamples, last, false);
    }
    if (frames == 0) {  // no samples: one empty packet ends the stream
      packet.clear();
      stream.Add(packet, end_granule, true, false);
    }
    *out = std::move(stream.Bytes());
    return "";
  }

  int bitrate_;
};

}  // namespace

std::unique_ptr<AudioFileWriter> MakeOpusFileWriter(double quality) {
  return std::make_unique<OpusFileWriter>(quality);
}

}  // namespace kivo::morse
