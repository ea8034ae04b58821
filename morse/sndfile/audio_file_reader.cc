#include "morse/sndfile/audio_file_reader.h"

#include <sndfile.h>

namespace kivo::morse {

std::optional<double> AudioFileSeconds(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  sf_close(file);
  if (info.samplerate <= 0) return std::nullopt;
  return double(info.frames) / double(info.samplerate);
}

}  // namespace kivo::morse
