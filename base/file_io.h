// Whole-file reads and writes: a file is read in one go and written in one
// pass. Any thread; nothing here is shared.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/status.h"

namespace kivo::base {

// The largest piece handed to one write() (1 MiB): one huge write of a
// whole file was measured several times slower than pieces into a fresh
// folder.
inline constexpr size_t kWritePieceBytes = size_t{1} << 20;

// The most ReadWholeFile reads unless told otherwise (512 MiB).
inline constexpr size_t kMaxReadBytes = size_t{512} << 20;

// Opens `path` for reading and hands its descriptor to *fd (the caller
// closes it), or returns "<path>: <reason>" with *fd = -1. Only regular
// files are accepted: a FIFO, a device file, a socket or a folder is refused
// with "not a regular file" (a folder with "Is a directory"). The check is made on the opened
// descriptor (no race with a file swapped in between), and the open itself
// never waits (O_NONBLOCK, cleared again once the file is known regular).
Status OpenRegularFile(const std::string& path, int* fd);

// The whole content of the regular file `path` into *content (emptied on
// failure), or an error "<path>: <reason>": anything OpenRegularFile refuses,
// and "file too large" when it holds more than `limit` bytes (checked before
// reading and again while reading, so a growing file is bounded too).
Status ReadWholeFile(const std::string& path, std::string* content, size_t limit = kMaxReadBytes);

// "<op> <path>: <strerror(error)>", or "<path>: ..." when `op` is empty: the
// one shape of every file error here.
Status ErrnoStatus(std::string_view op, const std::string& path, int error);

// Writes all of `data` to the open descriptor `fd` in pieces of at most
// kWritePieceBytes, retrying after EINTR and short writes. A write() that returns 0 is reported as
// EIO (it would otherwise loop for ever). Errors read "write <path>: <reason>"; `path` only names
// the file in the message.
Status WriteAll(int fd, std::string_view data, const std::string& path);

// Creates or replaces `path` with `data`, permission bits 0644 whatever the
// umask or the replaced file's bits. A file left half-written is removed.
// Errors read "open|write|close <path>: <reason>".
Status WriteWholeFile(const std::string& path, std::string_view data);

// The same with the file's content given as consecutive pieces (a header
// and its data, say), written without joining them first.
Status WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces);

}  // namespace kivo::base
