#include "app/shell/crash_guard.h"

#include <cstdio>
#include <mutex>

#include "ui/application.h"

namespace kivo::app {
namespace {

std::mutex g_after_loop_mutex;
std::string g_after_loop;  // guarded by g_after_loop_mutex

}  // namespace

void PrintAfterLoop(std::string text) {
  std::lock_guard<std::mutex> lock(g_after_loop_mutex);
  g_after_loop += text;
}

void FlushAfterLoop() {
  std::lock_guard<std::mutex> lock(g_after_loop_mutex);
  if (g_after_loop.empty()) return;
  std::fwrite(g_after_loop.data(), 1, g_after_loop.size(), stdout);
  std::fflush(stdout);
  g_after_loop.clear();
}

void RunGuarded(ui::Application& app, const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    // The loop's own clean-up has given the terminal back by now.
    app.Stop();
    FlushAfterLoop();
    std::printf("KIVO Crashed: %s\n", ExceptionText(std::current_exception()).c_str());
    std::fflush(stdout);
  }
}

std::string ExceptionText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace kivo::app
