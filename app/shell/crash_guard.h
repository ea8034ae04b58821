// The crash guard: what the program does with a failure nobody else caught.
// The entry function runs the screen inside RunGuarded; workers that must
// end the program leave their last words with PrintAfterLoop, which appear
// once the terminal is restored.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace kivo::ui {
class Application;
}

namespace kivo::app {

// The entry function's crash guard around `body` (the steps from the
// application's creation on, the event loop among them): a failure thrown
// out of it stops `app`'s loop and writes "KIVO Crashed: %v\n" with the
// failure's text to standard output; the caller then returns normally.
// Main thread.
void RunGuarded(ui::Application& app, const std::function<void()>& body);

// The text of a caught failure: what() of a std::exception, otherwise
// "unknown failure". Any thread.
std::string ExceptionText(std::exception_ptr failure);

// Queues `text` to be written to standard output once the event loop has
// ended and the terminal is restored (a worker's last words before it stops
// the loop). Any thread; call before stopping the loop.
void PrintAfterLoop(std::string text);

// Writes and clears what PrintAfterLoop queued. Main thread, after the
// event loop has ended.
void FlushAfterLoop();

}  // namespace kivo::app
