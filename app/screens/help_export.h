// The help manual as a styled HTML page, "kivo_help.html".
//
// The conversion turns the help text's style tags into HTML spans with a
// fixed replacement table applied in order: the angle brackets are escaped
// first (so prosigns such as <AR> read as text and the spans inserted later
// stay intact), then each colour tag becomes an opening span and "[-]" and
// "[::-]" become closing ones. Nothing else is escaped, and a bracketed tag
// the table does not list is copied unchanged.
//
// All functions run on the UI thread (the help screen's Save button) or in
// tests; they touch no shared state.
#pragma once

#include <string>
#include <string_view>

namespace kivo::app {

// The file name of the export, resolved against the working directory.
inline constexpr std::string_view kHelpExportFileName = "kivo_help.html";

// Status-line text after a failed export.
inline constexpr std::string_view kHelpExportFailed = " [red]Failed to export HTML file.[-]";

// Converts tagged text to HTML markup with the replacement table.
std::string ConvertHelpToHTML(std::string_view text);

// The whole HTML5 page (UTF-8, title "KIVO Help Manual", embedded style
// sheet for screen and print) with `converted` as the content of its one
// preformatted block inside the container.
std::string BuildHelpPage(std::string_view converted);

// Converts the help text, builds the page and writes it to `path` (created or
// replaced, permission bits 0644). Returns the status-line text: on success
// " [#00FF00]Help manual exported to <path>![-]", on failure
// kHelpExportFailed, in which case no file is left at `path`.
std::string ExportHelpHTMLTo(const std::string& path);

// ExportHelpHTMLTo(ResolvePath("kivo_help.html")): the export into the
// working directory, as the help screen's "Save to kivo_help.html" does it.
std::string ExportHelpHTML();

}  // namespace kivo::app
