// Where the log file lies: "kivo.log" in the working directory.
#pragma once

#include <string>

namespace kivo::app {

inline constexpr char kLogFileName[] = "kivo.log";

// "kivo.log" passed through ResolvePath (a plain name stays relative, so
// the file lies in the working directory). Any thread.
std::string LogFilePath();

}  // namespace kivo::app
