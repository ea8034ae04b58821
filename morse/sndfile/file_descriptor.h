// Opening and writing an audio file, shared by the writers of this folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/status.h"

namespace kivo::morse {

// Creates or truncates `path` for writing with permission bits 0644 whatever
// the umask; the descriptor, or -1 with errno set.
int OpenForWriting(const std::string& path);

// Creates or replaces `path` with `bytes` (base::WriteWholeFile: bits 0644,
// written in pieces of base::kWritePieceBytes). On failure removes `path` and
// returns "open|write|close <path>: <reason>".
Status WriteFileInPieces(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace kivo::morse
