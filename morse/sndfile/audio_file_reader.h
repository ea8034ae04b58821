// Reading back what an audio file holds, for benchmarks and checks of
// written files. Any thread.
#pragma once

#include <optional>
#include <string>

#include "morse/sndfile/audio_file_writer.h"

namespace kivo::morse {

// The playing time of the audio file at `path` (any format libsndfile
// reads) in seconds, or nothing when it cannot be opened.
std::optional<double> AudioFileSeconds(const std::string& path);

// The tags of the audio file at `path` as libsndfile reads them (the track
// field whole, "N/TOTAL", TrackNumber and TrackTotal
// parsed from it), or nothing when it cannot be opened.
std::optional<AudioFileTags> ReadAudioFileTags(const std::string& path);

}  // namespace kivo::morse
