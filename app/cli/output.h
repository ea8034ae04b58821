// Checked writes to standard output for the commands: a write that fails
// (a full disk, a closed pipe, /dev/full) is a failure of the command, never
// a silent success.
//
// Main thread.
#pragma once

#include <cstdio>
#include <string_view>

namespace kivo::app::cli {

// Exit status of a failed write to standard output.
inline constexpr int kWriteFailedStatus = 1;

// Writes `text` to `out` and flushes it. On failure prints "kivo: write
// error: <reason>" on `err` and returns kWriteFailedStatus; 0 otherwise.
int WriteOutput(std::FILE* out, std::FILE* err, std::string_view text);

// For a stream over `out` that has failed: prints "kivo: write error:
// <reason>" (from errno) on `err`, clears `out`'s error (reported once) and
// returns kWriteFailedStatus.
int ReportWriteError(std::FILE* out, std::FILE* err);

// Flushes and closes `out` (standard output at the end of the program). On
// failure prints "kivo: write error: <reason>" on `err` and returns false;
// `report` false closes without printing (the command has failed already).
bool CloseOutput(std::FILE* out, std::FILE* err, bool report = true);

}  // namespace kivo::app::cli
