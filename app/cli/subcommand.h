// What a subcommand of the command line is ("kivo export ...", and those
// to come): a name, a one-line description for --help, and how it adds its
// options and arguments to the parser.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kivo::app::cli {

struct Subcommand {
  std::string Name;
  std::string Description;
  // Adds the subcommand's options and arguments to `command` (the parser's
  // node for it) and returns what runs it once the whole command line has
  // parsed; the returned function gives the exit status. Main thread.
  std::function<std::function<int()>(CLI::App& command)> Define;
};

// Every subcommand of the program, in the order --help lists them. Adding a
// subcommand is one line in subcommands.cc.
const std::vector<Subcommand>& Subcommands();

}  // namespace kivo::app::cli
