// The input file browser (page "file"): a bordered list over the main
// screen in which the user walks folders from the working directory and
// picks a ".txt" file with the cursor keys and Enter.
//
// Choosing ".." or a folder lists it; a gray note does nothing; an entry
// that cannot be examined puts "Error finding file: ..." into the input box
// (an ordinary edit) and closes the browser; a file is noted as
// LoadedFileName / LastFileDir and handed to the file loader, which closes
// the browser when it is done. Esc closes it through the global keys.
//
// UI thread only.
#pragma once

namespace kivo::app {

// Ctrl-F / F3: builds the browser at the working directory and shows it.
void showFile();

}  // namespace kivo::app
