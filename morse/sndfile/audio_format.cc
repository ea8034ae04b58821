#include "morse/sndfile/audio_format.h"

#include <cctype>

namespace kivo::morse {

std::string_view AudioFormatExtension(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav: return "wav";
    case AudioFormat::Flac: return "flac";
    case AudioFormat::Ogg: return "ogg";
    case AudioFormat::Opus: return "opus";
    case AudioFormat::Mp3: return "mp3";
  }
  return "wav";
}

std::string_view AudioFormatName(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav: return "WAV";
    case AudioFormat::Flac: return "FLAC";
    case AudioFormat::Ogg: return "Ogg Vorbis";
    case AudioFormat::Opus: return "Opus";
    case AudioFormat::Mp3: return "MP3";
  }
  return "WAV";
}

std::optional<AudioFormat> AudioFormatFromName(std::string_view name) {
  for (AudioFormat format : kAudioFormats) {
    const std::string_view ext = AudioFormatExtension(format);
    if (ext.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < ext.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(name[i])) == ext[i];
    }
    if (same) return format;
  }
  return std::nullopt;
}

int AudioFormatSampleRate(AudioFormat format, int renderRate) {
  return format == AudioFormat::Opus ? 48000 : renderRate;
}

}  // namespace kivo::morse
