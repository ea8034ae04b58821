// Audio-file writers: 16-bit mono samples into one whole file of a format.
// WAV is written by our own code (the canonical 44-byte header, then the
// samples in pieces of about 1 MB); FLAC, Ogg Vorbis, Opus and MP3 go
// through libsndfile, except Opus, which our own code frames in Ogg around
// libopus's packets, from samples at 48 000 Hz (the only rate Opus codes).
//
// A writer holds no state between files and may be used from several
// threads at once, each writing its own path. Files are created with
// permission bits 0644 whatever the umask. On any failure the writer
// removes what it wrote at `path` and returns "<what> <path>: <reason>".
//
// The temporary-name helpers below let a caller write a file beside its
// final name and put it in place only when whole, so that a failed write
// never costs an earlier good file of the same name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/status.h"
#include "morse/sndfile/audio_file_format.h"

namespace kivo::morse {

// The tags a file carries where its format has them (every format but WAV):
// Vorbis comments in FLAC, Ogg Vorbis and Opus; ID3 in MP3. All text is
// UTF-8; an empty field is not written.
struct AudioFileTags {
  std::string Title;
  std::string Artist;
  std::string Album;
  int TrackNumber = 0;  // 0: none
  int TrackTotal = 0;   // 0: unknown; otherwise the track is written "N/TOTAL"
  std::string Date;     // "YYYY-MM-DD"
  std::string Comment;
};

// The track field of `tags`: "N/TOTAL", "N" when the total is unknown, ""
// without a number.
std::string TrackText(const AudioFileTags& tags);

class AudioFileWriter {
 public:
  virtual ~AudioFileWriter() = default;

  // Writes `pcm`, 16-bit little-endian mono samples at `rate` per second
  // (its size even), as the whole file at `path`, created or replaced.
  virtual Status Write(const std::string& path, std::span<const uint8_t> pcm, int rate,
                       const AudioFileTags& tags) const = 0;
};

// The writer of `format`. `quality` (clamped to 0–1) means the same for
// every format: 0 the smallest file, 1 the best quality. It sets FLAC's
// compression level (strongest at 0; FLAC is lossless, so only the size
// changes), the Vorbis VBR quality, the Opus VBR bitrate from 6 to 68
// kbit/s, and for MP3 a constant bitrate
// at 11 025 Hz: 16 kbit/s at 0, 32 kbit/s at 0.5, 64 kbit/s at 1. From 32
// kbit/s up an MP3 file decodes to exactly its samples; below, decoders add
// the encoder's delay and padding (about 0.2 s of silence). WAV ignores it.
std::unique_ptr<AudioFileWriter> MakeAudioFileWriter(AudioFileFormat format, double quality);

// A hidden name in the folder of `final_path` for writing it:
// "<folder>/.<name>.<pid>.<n>.tmp", unique within the process.
std::string TemporaryPathFor(const std::string& final_path);

// `status` with `temporary_path` in its message replaced by `final_path`: a
// failed write is reported under the name the user asked for.
Status NamedAsFinal(const Status& status, const std::string& temporary_path,
                    const std::string& final_path);

// Renames `temporary_path` over `final_path`; on failure removes
// `temporary_path` and returns "rename <final_path>: <reason>".
Status PutInPlace(const std::string& temporary_path, const std::string& final_path);

}  // namespace kivo::morse
