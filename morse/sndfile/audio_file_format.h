// The audio-file formats an export can write, with their file-name
// extensions and the names shown to the user. Pure; any thread.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kivo::morse {

enum class AudioFileFormat { Wav, Flac, Ogg, Opus, Mp3 };

// Every format, in the order a list offers them (WAV first).
inline constexpr std::array<AudioFileFormat, 5> kAudioFileFormats = {
    AudioFileFormat::Wav, AudioFileFormat::Flac, AudioFileFormat::Ogg, AudioFileFormat::Opus,
    AudioFileFormat::Mp3};

// The file-name extension without the dot: "wav", "flac", "ogg", "opus", "mp3".
std::string_view AudioFileExtension(AudioFileFormat format);

// The name shown in lists and messages: "WAV", "FLAC", "Ogg Vorbis", "Opus", "MP3".
std::string_view AudioFileFormatName(AudioFileFormat format);

// The format whose extension is `name` (ASCII case ignored), if any.
std::optional<AudioFileFormat> AudioFileFormatFromName(std::string_view name);

// The sample rate a file of `format` is written at when the audio is
// rendered at `render_rate`: `render_rate`, except Opus, which only takes
// 48 000 Hz.
int AudioFileSampleRate(AudioFileFormat format, int render_rate);

}  // namespace kivo::morse
