// The last-resort exit when the sound device has stopped consuming samples
// or was lost for good.
#pragma once

#include <string>

namespace kivo::app {

inline constexpr char kWatchdogDeadlockLine[] =
    "The application had to be forcefully terminated to prevent a deadlock.";

// Logs "FATAL ERROR: <message>", deletes an empty "kivo.log", gives the
// terminal back (when the application runs), prints
// "\n[KIVO WATCHDOG] FATAL ERROR: <message>\n" and the deadlock line to
// standard output and ends the process with status 1. Installed as
// OnFatal (called on the session worker) and as the sound device's OnGone
// (its monitor thread, when a lost device does not come back). Never waits
// for the UI thread or its update queue; should giving the terminal back
// itself hang, a guard thread still prints the message and exits within 2
// seconds. Never returns.
[[noreturn]] void EmergencyQuit(const std::string& message);

}  // namespace kivo::app
