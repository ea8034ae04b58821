// The command line: what the program was asked to do.
//
//   kivo                 the full-screen program
//   kivo FILE            the full-screen program with FILE loaded into the
//                        input box, as the file browser loads it
//   kivo --help          the commands and options (exit 0)
//   kivo help [COMMAND]  the same, or the help of COMMAND (exit 0)
//   kivo --version       "kivo X.Y.Z" (exit 0)
//   kivo COMMAND ...     a subcommand (see subcommand.h)
// A usage error gives exit status 2 and one line on standard error naming
// the bad option or argument. A first argument that looks like a command
// (one word, no '.' or '/'), is none and names no existing file is a usage
// error naming the nearest command, and so is an unknown text kind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/subcommand.h"

namespace kivo::app::cli {

// Exit status of a usage error.
inline constexpr int kUsageStatus = 2;

struct CommandLine {
  enum class Action {
    kRunScreen,      // the full-screen program, FileToLoad optional
    kRunSubcommand,  // Run() gives the exit status
    kExit,           // print Out and Err, then exit with ExitStatus
  };
  Action Outcome = Action::kRunScreen;
  std::optional<std::string> FileToLoad;
  std::function<int()> Run;
  int ExitStatus = 0;
  std::string Out;  // for standard output (help, version)
  std::string Err;  // for standard error (a usage error: one line)
};

// Parses `args` (the arguments after the program name) against the program's
// options and `subcommands`. Never throws; runs nothing but the parser.
// Main thread.
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const std::vector<Subcommand>& subcommands);

// "kivo X.Y.Z".
std::string VersionText();

}  // namespace kivo::app::cli
