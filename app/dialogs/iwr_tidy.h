// The word-list editor's file handling without its widgets: which file it
// edits, what it shows, and the tidy-up applied on Save.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/status.h"

namespace kivo::app {

// Shown when the chosen file cannot be read.
inline constexpr std::string_view kIWRLoadErrorText =
    "# Error loading IWR file or file not found.\n";

// The file the editor opens: the working-directory copy when anything
// exists at its path, else the configuration copy when the configuration
// directory can be determined, else the working-directory path. Both pass
// through ResolvePath. Reads the environment and the file system.
std::string ChooseIWREditPath();

// The most the editor reads (4 MiB): far above any word list, and small
// enough for the editor's widget to stay responsive.
inline constexpr size_t kMaxIWREditBytes = size_t{4} << 20;

// The editor's initial text: the file's content, or kIWRLoadErrorText when
// it is no regular file, cannot be read or is over kMaxIWREditBytes.
std::string ReadIWRForEdit(const std::string& path);

// The tidy-up on Save. Lines are cut at line feeds (all kept, also a last
// empty one). A line that is blank after trimming or whose trimmed form
// starts with '#' is kept byte for byte; any other line becomes its words
// upper-cased and joined by single blanks, a trailing '*' kept, and is
// dropped when no word remains. Pure.
std::string TidyIWRText(std::string_view text);

// Writes `text` to `path` (created 0644, or replaced whole). Never leaves
// a half-written file behind. A file that exists but cannot be read (the
// editor showed the error line instead of it) or cannot be written is left
// as it is and the error returned.
Status WriteIWRFile(const std::string& path, std::string_view text);

}  // namespace kivo::app
