// File-system helpers for files the program owns: folder creation with
// parents, and whole-file replacement that never leaves a half-written file.
// Any thread; two replacements of the same file must not run at once.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "base/status.h"

namespace kivo::base {

// Creates `dir` and every missing parent with `mode` (less the umask). OK
// when it already exists as a directory; an error names the step that
// failed ("mkdir <path>: <reason>").
Status MakeDirectories(const std::string& dir, mode_t mode);

// Replaces the file at `path` with `data`: the bytes go to a new temporary
// file in the same folder, are flushed to disk, and the temporary file is
// renamed over `path`. Readers see either the old content or the new, never
// a mixture; on any failure the old file is left as it was and the
// temporary file is removed. A new file gets `mode` (less the umask); an
// existing file keeps its permission bits. When `path` is a symbolic link
// (a dangling one too) the file it finally points to is written, the new
// bytes going through a temporary file in that file's folder, and the link
// stays. An existing file the caller may not write is left as it is: the
// write fails with "write <file>: Permission denied".
Status WriteFileAtomic(const std::string& path, std::string_view data, mode_t mode);

// A temporary file unchanged for this long is stale whoever wrote it.
inline constexpr long kStaleTemporarySeconds = 60;

// Removes the temporary files that WriteFileAtomic for `path` left behind
// when the process was killed during a write (".<name>.<pid>.<n>.tmp" in the
// target's folder). Only regular files of exactly that form are removed, and
// only stale ones: the process <pid> is gone, or the file is older than
// kStaleTemporarySeconds. Another running instance's file (one it is saving
// right now) stays, and so do the calling process's own. Call at start-up,
// before any write of `path` starts.
void RemoveStaleTemporaries(const std::string& path);

// The same for every ".<name_prefix>...<pid>.<n>.tmp" in `folder`: the
// temporary files of an earlier export of the same prefix that was killed.
void RemoveStaleTemporariesWithPrefix(const std::string& folder, const std::string& name_prefix);

// Test seam: called with the temporary file's path after its bytes are
// flushed and before the rename; an error it returns fails the write there.
// Pass an empty function to remove it. Not for production code.
void SetBeforeRenameHookForTesting(std::function<Status(const std::string& temp_path)> hook);

}  // namespace kivo::base
