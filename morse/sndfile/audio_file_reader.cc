#include "morse/sndfile/audio_file_reader.h"

#include <sndfile.h>

#include <cstdlib>

namespace kivo::morse {

std::optional<double> AudioFileSeconds(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  sf_close(file);
  if (info.samplerate <= 0) return std::nullopt;
  return double(info.frames) / double(info.samplerate);
}

std::optional<AudioFileTags> ReadAudioFileTags(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  auto text = [file](int kind) {
    const char* value = sf_get_string(file, kind);
    return value == nullptr ? std::string() : std::string(value);
  };
  AudioFileTags tags;
  tags.Title = text(SF_STR_TITLE);
  tags.Artist = text(SF_STR_ARTIST);
  tags.Album = text(SF_STR_ALBUM);
  tags.Date = text(SF_STR_DATE);
  tags.Comment = text(SF_STR_COMMENT);
  const std::string track = text(SF_STR_TRACKNUMBER);
  tags.TrackNumber = std::atoi(track.c_str());
  if (const size_t slash = track.find('/'); slash != std::string::npos) {
    tags.TrackTotal = std::atoi(track.c_str() + slash + 1);
  }
  sf_close(file);
  return tags;
}

}  // namespace kivo::morse
