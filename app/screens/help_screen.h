// The Help screen (page "help": the manual, scrollable, with a button row
// to export it as kivo_help.html or close) and the About screen (page
// "about"). Both are opened by the global keys only while no session plays
// or is paused, and both close with Esc.
//
// UI thread only.
#pragma once

#include <string>

namespace kivo::app {

// The line under the help: the keys that scroll it, move to its buttons and
// close it, and where the view stands ("21-40/230": rows shown of all),
// shortened to `width` columns (the position first to go, then the Tab
// hint). Pure.
std::string HelpHintText(int first_row, int shown_rows, int total_rows, int width);

// F1: the manual in a bordered window of 90 x 26 (the screen's size on a
// smaller screen) with the focus on the text (cursor keys scroll, Tab moves
// to the buttons); the text is fitted to the window's width.
void showHelp();

// Ctrl-B: name, version, credit, terms; 90 x 26, cursor keys scroll.
void showAbout();

}  // namespace kivo::app
