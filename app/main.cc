// KIVO's entry point: the command line decides between the full-screen
// program (optionally with a file to load) and a subcommand.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/output.h"
#include "app/startup/startup.h"
#include "base/pending_files.h"

int main(int argc, char** argv) {
  namespace cli = kivo::app::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cli::CommandLine line = cli::ParseCommandLine(args, cli::Subcommands());
  int status = 0;
  switch (line.Outcome) {
    case cli::CommandLine::Action::kExit:
      status = cli::WriteOutput(stdout, stderr, line.Out) != 0 ? cli::kWriteFailedStatus
                                                               : line.ExitStatus;
      std::fputs(line.Err.c_str(), stderr);
      break;
    case cli::CommandLine::Action::kRunSubcommand:
      status = line.Run();
      break;
    case cli::CommandLine::Action::kRunScreen:
      status = kivo::app::RunKivo(line.FileToLoad);
      break;
  }
  // What is still buffered for standard output must reach it: a failure at
  // the last flush or the close fails the program (reported once).
  if (!cli::CloseOutput(stdout, stderr, status == 0) && status == 0) {
    status = cli::kWriteFailedStatus;
  }
  std::fflush(stderr);
  // An export still writing (the program was quit, or ended by a signal,
  // meanwhile) leaves no partial file behind: removed last, so its workers
  // have no time left to start another file.
  kivo::base::RemovePendingFiles();
  // Workers still running (a session, a countdown, a file load, an export)
  // are abandoned with the process: end it without running static
  // destructors under their feet.
  std::_Exit(status);
}
