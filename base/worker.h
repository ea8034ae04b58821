// The one way a background worker starts. Every worker thread of the program
// (sessions, countdowns, file loads, exports, delayed reports, guards) runs
// its body through here, so that a failure escaping a body (bad_alloc on a
// file too big for memory, a library throwing) never ends the process with
// the terminal left raw: it is caught, logged and reported, and the program
// goes on.
//
// Lives in the base library so that the engine's own workers use it too;
// the program installs the reporter that shows failures on the status line.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace kivo::worker {

// Called on the failed worker's thread after the failure was logged, with
// the worker's name and the failure's text.
using FailureReporter = std::function<void(const std::string& name, const std::string& what)>;

// Replaces the process-wide reporter (none at first: failures are only
// logged). Any thread; a reporter already running finishes with the old one.
void SetFailureReporter(FailureReporter reporter);

// Runs `body` on a new thread and returns it (the caller joins or detaches
// it). Should `body` throw, the failure is logged as
// "Worker <name> failed: <what>", then `on_failure` (when set) runs with the
// text, then the reporter; nothing escapes the thread. Any thread.
std::thread Spawn(std::string name, std::function<void()> body,
                  std::function<void(const std::string& what)> on_failure = nullptr);

// Spawn, detached: for workers nobody waits for. Any thread.
void Start(std::string name, std::function<void()> body,
           std::function<void(const std::string& what)> on_failure = nullptr);

// The text of the failure being handled (inside a catch): what() of a
// std::exception, else "unknown failure".
std::string CurrentFailureText();

}  // namespace kivo::worker
