// Files that must not outlive the process: the temporary files an export is
// writing under hidden names. A file is registered when it is created and
// released once it is renamed into place or removed; whatever is still
// registered when the process ends early is removed, by the signal handlers
// of the command line or by the full-screen program on its way out.
//
// Register and Release may be called from any thread. The removal on a
// signal runs in the handler and uses only async-signal-safe calls; at most
// kMaxPendingFiles paths are held at once (a file beyond that is simply not
// removed on a signal; the next export's clean-up of stale temporaries
// still finds it).
#pragma once

#include <cstddef>
#include <string>

namespace kivo::base {

inline constexpr size_t kMaxPendingFiles = 256;

// Notes `path` (an absolute or working-folder-relative path of a file being
// written) for removal should the process end before ReleasePendingFile.
void RegisterPendingFile(const std::string& path);

// Forgets `path` (it is in place under its final name, or removed).
void ReleasePendingFile(const std::string& path);

// Removes every registered file now and forgets them, after which no
// whole-file write starts any more (OpenForWholeWrite fails): the process is
// ending. Called last on the way out of the full-screen program, whose own
// handlers end its loop on SIGTERM, SIGINT and SIGHUP while an export may
// still be writing.
void RemovePendingFiles();

// Opens `path` for a whole-file write (created or truncated, 0644 less the
// umask) as base::WriteWholeFile does; -1 with errno ECANCELED once the
// registered files are being removed, so no worker starts a new file
// behind the removal (an open under way is waited for and its file
// removed). Any thread.
int OpenForWholeWrite(const std::string& path);

// Installs handlers for SIGINT, SIGTERM and SIGHUP that, as
// RemovePendingFiles does, remove every registered file and then end the
// process by the same signal, as its
// default action would. A signal the process ignores stays ignored; a
// handler installed before is called after the removal instead of the
// default action. Main thread, once, before the files are written.
void RemovePendingFilesOnSignals();

}  // namespace kivo::base
