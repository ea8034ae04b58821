// The program's entry: start-up in its fixed order, the event loop, and the
// clean-up on the way out.
#pragma once

namespace kivo::app {

// Runs the program and returns its exit status: 0 after a normal quit or a
// failure caught by the crash guard ("KIVO Crashed: %v" on standard output),
// 1 when the sound device cannot be opened (logged; no screen is shown).
// Main thread.
int RunKivo();

}  // namespace kivo::app
