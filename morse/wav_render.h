// WAV rendering: a playlist of words into one complete WAV file (canonical
// 44-byte header, 16-bit mono PCM), timed like live playback (graduating
// speed, timing modes, IWR words at their own speed and tone) but with the
// clean tone generator: no impairments, and every gap and the closing half
// second are exact zeros.
//
// Rendering is limited by the disk, not the CPU: each distinct element
// (sample count and tone at the file's rate) is synthesised once and copied
// wherever it recurs, which gives the very bytes that computing every sample
// would; the file is assembled in one buffer of its final size and written
// in pieces of about 1 MB (morse/sndfile/audio_file_writer.h).
//
// Runs on the caller's worker thread (session runner, batch export); touches
// no synthesis state, so it may run while anything else plays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/status.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/play_context.h"
#include "morse/sndfile/wav_header.h"

namespace kivo::morse {

// The bytes of a whole WAV file.
struct WAVBytes {
  std::unique_ptr<uint8_t[]> Data;
  size_t Size = 0;
};

// The sample bytes of `bytes` (everything after the header).
inline std::span<const uint8_t> WAVSamples(const WAVBytes& bytes) {
  if (bytes.Size < kWavHeaderSize) return {};
  return {bytes.Data.get() + kWavHeaderSize, bytes.Size - kWavHeaderSize};
}

// Renders `playlist` at `rate` samples per second into `out` (header and
// samples). Each word i of n is timed from `settings` with the
// graduating-speed step for i of n; codes come from `tables`.
// Throws TimingModeError (timing.h) when the settings select no timing mode
// or several. Returns an error only when the samples would not fit the
// format's 32-bit size fields (about 54 hours at 11 025 Hz). Pure.
Status RenderWAV(const std::vector<PlayContext>& playlist, int64_t rate,
                 const config::UserSettings& settings, const CodeTables& tables, WAVBytes* out);

// Renders `playlist` with `settings` and `tables` (the session runner passes
// the snapshot it took at the start) and writes it to `path` (used
// unchanged): written under a temporary name in the same folder with
// permission bits 0644, then renamed over `path` when whole, so a failed
// write leaves no partial file and an earlier file at `path` untouched.
// Returns the render, write or rename error. Throws TimingModeError as
// RenderWAV does.
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate, const config::UserSettings& settings,
                       const CodeTables& tables);

// The same with the live code tables (LiveCodeTables) taken at the call.
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate, const config::UserSettings& settings);

// The same with one copy of the live settings (CurrentSettings) taken at the
// start, for the session runner's render-instead-of-play path.
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate);

}  // namespace kivo::morse
