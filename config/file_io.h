// Whole-file reads and writes: a file is read in one go and written in one
// pass. Any thread; nothing here is shared.
#pragma once

#include <string>
#include <string_view>

#include "config/status.h"

namespace kivo::config {

// The whole content of `path` into *content (emptied on failure), or an error
// "<path>: <reason>". A folder cannot be read and fails too.
Status ReadWholeFile(const std::string& path, std::string* content);

// Creates or replaces `path` with `data`, permission bits 0644 whatever the
// umask or the replaced file's bits. A file left half-written is removed.
// Errors read "open|write|close <path>: <reason>".
Status WriteWholeFile(const std::string& path, std::string_view data);

}  // namespace kivo::config
