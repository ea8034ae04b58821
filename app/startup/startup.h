// The program's entry: start-up in its fixed order, the event loop, and the
// clean-up on the way out.
#pragma once

#include <optional>
#include <string>

namespace kivo::app {

// Runs the program and returns its exit status: 0 after a normal quit or a
// failure caught by the crash guard ("KIVO Crashed: %v" on standard output),
// 1 when the sound device cannot be opened (logged, and NoDeviceLine on
// standard error; no screen is shown), and 1 with "kivo: <reason>" on
// standard error (and the reason logged) when the screen cannot start: no
// terminal, TERM unset, unknown or "dumb", or `file_to_load` unreadable.
// `file_to_load`, when given, is read before the screen starts and is in
// the input box in the first frame, prepared as the file browser prepares
// a file. Main thread.
int RunKivo(const std::optional<std::string>& file_to_load = std::nullopt);

// The status lines while the sound device is lost and once it is back.
inline constexpr char kDeviceLostStatus[] = "Sound device lost: reopening the default output...";
inline constexpr char kDeviceReopenedStatus[] = "Sound device reopened";

// The watchdog's message when a lost sound device does not come back:
// "Sound device lost and no other could be opened: <reason>". Pure.
std::string DeviceGoneMessage(const std::string& reason);

// The status line shown when a background worker failed: "Error: <name>
// failed: <what> (see kivo.log)". Pure apart from the log file's path.
std::string WorkerFailureStatus(const std::string& name, const std::string& what);

// The one line on standard error when no sound device opens: "KIVO: no
// sound device could be opened: <cause> (logged in <log_path>)". Pure.
std::string NoDeviceLine(const std::string& cause, const std::string& log_path);

}  // namespace kivo::app
