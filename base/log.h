// The shared logger. Every line starts with the local date and time as
// "YYYY/MM/DD HH:MM:SS " followed by the text and a line feed. Until
// OpenLogFile succeeds, lines go to standard error.
//
// Thread-safe: any thread may log at any time.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"

namespace kivo::log {

// Writes one line (a line feed is added unless the text already ends in one).
void Line(std::string_view text);

// Formats a real in the shortest form that reads back as the same number
// ("%g" of the log formats): 20, 12.5, 0.1.
std::string Real(double value);

// Opens (creating or appending to) the log file; later lines go there.
Status OpenLogFile(const std::string& path);

// Closes the log file; when it is empty it is deleted. Later lines go to
// standard error again.
void CloseLogFile();

}  // namespace kivo::log
