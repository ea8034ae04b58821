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
// with one call.
//
// Runs on the caller's worker thread (session runner, batch export); touches
// no synthesis state, so it may run while anything else plays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/status.h"
#include "morse/code_table.h"
#include "morse/play_context.h"

namespace kivo::morse {

constexpr size_t kWavHeaderSize = 44;

// The 44 header bytes for `dataSize` bytes of 16-bit mono samples at `rate`.
std::array<uint8_t, kWavHeaderSize> createWavHeader(uint32_t dataSize, uint32_t rate);

// The bytes of a whole WAV file.
struct WAVBytes {
  std::unique_ptr<uint8_t[]> Data;
  size_t Size = 0;
};

// Renders `playlist` at `rate` samples per second into `out` (header and
// samples). Each word i of n is timed from `settings` with the
// graduating-speed step for i of n; codes come from `tables`.
// Throws TimingModeError (timing.h) when the settings select no timing mode
// or several. Returns an error only when the samples would not fit the
// format's 32-bit size fields (about 54 hours at 11 025 Hz). Pure.
Status RenderWAV(const std::vector<PlayContext>& playlist, int64_t rate,
                 const config::UserSettings& settings, const CodeTables& tables, WAVBytes* out);

// Renders `playlist` and writes it to `path` (used unchanged; created or
// truncated with mode 0644 less the umask). `settings` is the copy to time
// with; codes come from `tables` (the session runner passes the snapshot it
// took at the start). Returns the render or write error; after a write error
// no partial file is promised. Throws TimingModeError as RenderWAV does.
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate, const config::UserSettings& settings,
                       const CodeTables& tables);

// The same with the live code tables (the batch export passes its own
// per-file settings copy).
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate, const config::UserSettings& settings);

// The same with one copy of the live settings (CurrentSettings) taken at the
// start, for the session runner's render-instead-of-play path.
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate);

}  // namespace kivo::morse
