// "kivo FILE": the file named on the command line, loaded into the input box
// at start-up exactly as the file browser loads a chosen file (the same
// loader, preparation and error texts).
#pragma once

#include <string>

namespace kivo::app::cli {

// Records the file's name and folder as the browser does (the default
// export prefix and the browser's next folder follow them) and starts the
// loader. UI thread, after the main screen is built and before or while
// the event loop runs; the loader waits for the loop to take its steps.
void LoadStartFile(const std::string& path);

}  // namespace kivo::app::cli
