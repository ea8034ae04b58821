// The look of every --help text: lines within 80 columns, each option with
// its value's name only (no type, range or default in the left column: the
// description says them in words), and the commands' examples at the end.
// Main thread, while the command line is parsed.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace kivo::app::cli {

inline constexpr size_t kHelpWidth = 80;

// The formatter to give the top-level CLI::App before its subcommands are
// added (they inherit it).
std::shared_ptr<CLI::Formatter> MakeHelpFormatter();

// `text` wrapped at spaces into lines of at most `width` columns (a longer
// word stands alone), each after `indent` spaces but the first, which starts
// `first_column` columns in. Line feeds in `text` are kept.
std::string WrapHelp(const std::string& text, size_t indent, size_t first_column, size_t width);

}  // namespace kivo::app::cli
