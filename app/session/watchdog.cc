#include "app/session/watchdog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/shell/log_file.h"
#include "app/shell/main_screen.h"
#include "base/log.h"
#include "base/worker.h"
#include "ui/application.h"

namespace kivo::app {
namespace {

// Whoever prints first ends the process; the other path only waits.
std::atomic<bool> g_printed{false};

[[noreturn]] void PrintAndExit(const std::string& message, bool with_deadlock_line) {
  if (!g_printed.exchange(true)) {
    std::string text = "\n[KIVO WATCHDOG] FATAL ERROR: " + message + "\n";
    if (with_deadlock_line) text += std::string(kWatchdogDeadlockLine) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    std::_Exit(1);
  }
  while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace

void EmergencyQuit(const std::string& message) {
  static std::atomic<bool> entered{false};
  if (entered.exchange(true)) {
    // A second report while the first is ending the process.
    while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  log::Line("FATAL ERROR: " + message);
  const std::string path = LogFilePath();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && st.st_size == 0) ::unlink(path.c_str());

  worker::Start("watchdog guard", [message] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    PrintAndExit(message, false);
  });

  if (ui::Application* app = MainApp()) {
    app->Suspend([&message] { PrintAndExit(message, true); });
  }
  PrintAndExit(message, false);
}

}  // namespace kivo::app
