// The compressed-format writers of FLAC, Ogg Vorbis and MP3 through
// libsndfile; see audio_file_writer.h for the contract. Internal to this
// folder: callers use MakeAudioFileWriter.
#pragma once

#include <memory>

#include "morse/sndfile/audio_file_writer.h"

namespace kivo::morse {

// `format` is not Wav; `quality` is within 0–1.
std::unique_ptr<AudioFileWriter> MakeSndfileWriter(AudioFileFormat format, double quality);

}  // namespace kivo::morse
