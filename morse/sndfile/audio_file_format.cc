#include "morse/sndfile/audio_file_format.h"

#include <cctype>

namespace kivo::morse {

std::string_view AudioFileExtension(AudioFileFormat format) {
  switch (format) {
    case AudioFileFormat::Wav:
      return "wav";
    case AudioFileFormat::Flac:
      return "flac";
    case AudioFileFormat::Ogg:
      return "ogg";
    case AudioFileFormat::Opus:
      return "opus";
    case AudioFileFormat::Mp3:
      return "mp3";
  }
  return "wav";
}

std::string_view AudioFileFormatName(AudioFileFormat format) {
  switch (format) {
    case AudioFileFormat::Wav:
      return "WAV";
    case AudioFileFormat::Flac:
      return "FLAC";
    case AudioFileFormat::Ogg:
      return "Ogg Vorbis";
    case AudioFileFormat::Opus:
      return "Opus";
    case AudioFileFormat::Mp3:
      return "MP3";
  }
  return "WAV";
}

std::optional<AudioFileFormat> AudioFileFormatFromName(std::string_view name) {
  for (AudioFileFormat format : kAudioFileFormats) {
    const std::string_view ext = AudioFileExtension(format);
    if (ext.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < ext.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(name[i])) == ext[i];
    }
    if (same) return format;
  }
  return std::nullopt;
}

int AudioFileSampleRate(AudioFileFormat format, int render_rate) {
  return format == AudioFileFormat::Opus ? 48000 : render_rate;
}

}  // namespace kivo::morse
