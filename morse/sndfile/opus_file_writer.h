// The Opus writer: Ogg Opus (one mono stream) written by our own code with
// libopus coding the packets and libogg framing the pages, the tags as
// Vorbis comments; see audio_file_writer.h for the contract. Internal to
// this folder: callers use MakeAudioFileWriter.
//
// Opus codes 48 000 Hz only: the samples must be at that rate (the export
// renders them so; nothing is resampled). The encoder's delay is recorded
// as the stream's pre-skip and the last page's granule position trims the
// padding of the last frame, so the file decodes to exactly the samples
// given. The encoder runs at its lowest complexity: a keyed tone and silence
// need none of the analysis music does. The stream's serial number comes
// from the track number, so the bytes are the same on every run.
#pragma once

#include <memory>

#include "morse/sndfile/audio_file_writer.h"

namespace kivo::morse {

inline constexpr int kOpusSampleRate = 48000;

// `quality` is within 0–1: a VBR target of 6 kbit/s at 0 to 68 kbit/s at 1.
std::unique_ptr<AudioFileWriter> MakeOpusFileWriter(double quality);

}  // namespace kivo::morse
