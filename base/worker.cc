#include "base/worker.h"

#include <pthread.h>

#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "base/log.h"

namespace kivo::worker {
namespace {

std::mutex g_reporter_mutex;
std::shared_ptr<const FailureReporter> g_reporter;  // guarded by g_reporter_mutex

std::shared_ptr<const FailureReporter> Reporter() {
  std::lock_guard<std::mutex> lock(g_reporter_mutex);
  return g_reporter;
}

// Reporting must not throw out of the thread either: a failing report is
// only logged.
void Report(const std::string& name, const std::string& what,
            const std::function<void(const std::string&)>& on_failure) {
  try {
    log::Line("Worker " + name + " failed: " + what);
    if (on_failure) on_failure(what);
    if (std::shared_ptr<const FailureReporter> reporter = Reporter(); reporter && *reporter) {
      (*reporter)(name, what);
    }
  } catch (...) {
    try {
      log::Line("Worker " + name + ": reporting its failure failed: " + CurrentFailureText());
    } catch (...) {
    }
  }
}

}  // namespace

void SetFailureReporter(FailureReporter reporter) {
  auto shared = std::make_shared<const FailureReporter>(std::move(reporter));
  std::lock_guard<std::mutex> lock(g_reporter_mutex);
  g_reporter = std::move(shared);
}

std::thread Spawn(std::string name, std::function<void()> body,
                  std::function<void(const std::string& what)> on_failure) {
  return std::thread(
      [name = std::move(name), body = std::move(body), on_failure = std::move(on_failure)] {
        // The kernel keeps 15 characters: enough to tell the threads apart
        // in top, perf and the CPU benchmarks.
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        std::string what;
        try {
          body();
          return;
        } catch (...) {
          try {
            what = CurrentFailureText();
          } catch (...) {
            what = "unknown failure";
          }
        }
        // Reported outside the handler, so memory held by the failed body's
        // frames and the exception is already released.
        Report(name, what, on_failure);
      });
}

void Start(std::string name, std::function<void()> body,
           std::function<void(const std::string& what)> on_failure) {
  Spawn(std::move(name), std::move(body), std::move(on_failure)).detach();
}

std::string CurrentFailureText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace kivo::worker
