// The program's entry: start-up in its fixed order, the event loop, and the
// clean-up on the way out.
#pragma once

#include <string>

namespace kivo::app {

// Runs the program and returns its exit status: 0 after a normal quit or a
// failure caught by the crash guard ("KIVO Crashed: %v" on standard output),
// 1 when the sound device cannot be opened (logged; no screen is shown).
// Main thread.
int RunKivo();

// Queues `text` to be written to standard output once the event loop has
// ended and the terminal is restored (a worker's last words before it stops
// the loop). Any thread; call before stopping the loop.
void PrintAfterLoop(std::string text);

}  // namespace kivo::app
