// The file loader: reads a chosen text file on a worker of its own,
// prepares it for sending and puts it into the input box.
//
// Order of one load, on its worker:
//   1. stop any playing, paused or counting-down session (on the UI thread,
//      waited for), then wait 150 ms so the session has let go;
//   2. read the whole file; on an error show "Error reading file: " and the
//      error in the input box (an ordinary edit) and close the browser;
//   3. prepare the text (normalised, skip-filtered when UseSkip is on,
//      reduced to sendable characters; line breaks become single spaces,
//      other runs of spaces stay) from the settings and code tables of that
//      moment;
//   4. on the UI thread: close the browser, focus the input box and replace
//      its text with the prepared one without counting as an edit; a paused
//      or stopped state becomes ready; menus refreshed.
// All reading and preparing happen on the worker, so a book of several MB
// never freezes the screen: the UI thread only receives the final text.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "base/status.h"

namespace kivo::app {

// The wait after stopping a session and before reading the file.
inline constexpr std::chrono::milliseconds kLoadSettle{150};

// "Error reading file: " + error: the input box text after a failed read.
std::string ReadErrorText(const std::string& error);

// The prepared input box text for a file's content, from the live settings
// and code tables. Any thread (the skip sets are used under their lock).
std::string PrepareFileText(const std::string& content);

// What a load does on the UI thread, and how it gets there. The real steps
// (LoaderSteps() below) act on the main screen; tests supply their own.
struct FileLoadSteps {
  // Runs a function on the UI thread and waits for it; false when it could
  // not run (the loop has ended); the load then ends.
  std::function<bool(std::function<void()>)> PostAndWait;
  // Stops the session (UI thread).
  std::function<void()> StopAudio;
  // Shows a read error in the input box as an ordinary edit, focuses it and
  // closes the browser (UI thread).
  std::function<void(const std::string& message)> ShowError;
  // Closes the browser, focuses the input box and replaces its text with
  // `text` without counting as an edit; paused or stopped becomes ready;
  // menus refreshed (UI thread).
  std::function<void(std::string text)> ShowText;
};

// The steps of the application's main screen and playback control.
FileLoadSteps LoaderSteps();

// Starts the loader for `path` on a new thread and returns it; the caller
// joins or detaches it. Never call its steps' PostAndWait on the UI thread:
// start the loader from there, it waits on its own thread.
std::thread StartFileLoader(std::string path, FileLoadSteps steps);

// The browser's entry: the loader for `path` with LoaderSteps(), detached.
// UI thread.
void LoadFileIntoInput(const std::string& path);

}  // namespace kivo::app
