// Opening an audio file for writing, shared by the writers of this folder.
#pragma once

#include <string>

namespace kivo::morse {

// Creates or truncates `path` for writing with permission bits 0644 whatever
// the umask; the descriptor, or -1 with errno set.
int OpenForWriting(const std::string& path);

}  // namespace kivo::morse
