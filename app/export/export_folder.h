// The folder of a book export: created with its parents before the export
// starts, and shown made absolute in the result. Shared by the Wave dialog
// and "kivo export". Any thread.
#pragma once

#include <string>

#include "base/status.h"

namespace kivo::app {

// Creates `folder` and every missing parent with permission bits 0755; OK
// when it already is a folder.
Status MakeFolders(const std::string& folder);

// ResolvePath of `folder`, made absolute (unchanged when that fails).
std::string AbsoluteFolder(const std::string& folder);
// `folder` as given (no expansion), made absolute and cleaned.
std::string AbsoluteLiteralFolder(const std::string& folder);

}  // namespace kivo::app
