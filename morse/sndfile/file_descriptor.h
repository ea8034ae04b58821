// Writing an audio file's bytes, shared by the writers of this folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/status.h"

namespace kivo::morse {

// Creates or replaces `path` with `bytes` (base::WriteWholeFile: bits 0644,
// written in pieces of base::kWritePieceBytes). On failure removes `path` and
// returns "open|write|close <path>: <reason>".
Status WriteFileInPieces(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace kivo::morse
