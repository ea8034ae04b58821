// "kivo FILE": the file named on the command line, loaded into the input box
// at start-up as the file browser loads a chosen file (the same
// preparation), but read before the screen starts: an unreadable file stops
// the start with its reason, and the text is there in the first frame.
#pragma once

#include <string>

#include "base/status.h"

namespace kivo::app::cli {

// Reads the file named on the command line whole into *content; the error
// is "cannot read <path>: <reason>". Main thread, before the screen starts.
Status ReadStartFile(const std::string& path, std::string* content);

// Records the file's name and folder as the browser does (the default
// export prefix and the browser's next folder follow them) and puts
// `content`, prepared as the loader prepares a file, into the input box at
// once, so the first frame shows it. UI thread, after the main screen is
// built and before the event loop runs (no session is playing yet).
void LoadStartFile(const std::string& path, const std::string& content);

}  // namespace kivo::app::cli
