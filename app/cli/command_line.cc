#include "app/cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/cli/command_words.h"
#include "app/cli/help_format.h"
#include "app/cli/version.h"

namespace kivo::app::cli {
namespace {

constexpr char kHelpCommand[] = "help";

constexpr char kDescription[] =
    "KIVO, Morse-code practice in the terminal. Without a command it opens the "
    "full-screen program.";

constexpr char kExamples[] = R"(EXAMPLES
  kivo qso.txt
  kivo export book.txt -o ~/cw/book --minutes 30 --wpm 25
  kivo export book.txt --format mp3 --chapter '* * *' --artist 'J. Smith'
  kivo text koch --lesson 5 --minutes 30 | kivo export - --prefix koch5
  kivo history --csv > history.csv

See kivo COMMAND --help and the manual page, man kivo.)";

// The first line of a parser message, for the one-line usage error.
std::string FirstLine(const std::string& text) {
  const size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

std::string VersionText() { return std::string("kivo ") + KIVO_VERSION; }

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const std::vector<Subcommand>& subcommands) {
  CommandLine line;
  CLI::App app{kDescription, "kivo"};
  app.formatter(MakeHelpFormatter());
  app.footer(kExamples);
  app.set_version_flag("--version", VersionText(), "Print the version and exit");
  app.require_subcommand(0, 1);
  std::string file;
  CLI::Option* file_option =
      app.add_option("FILE", file, "A text file to load into the input box at start-up")
          ->type_name("");

  std::vector<std::pair<CLI::App*, std::function<std::function<int()>(CLI::App&)>>> nodes;
  for (const Subcommand& sub : subcommands) {
    CLI::App* node = app.add_subcommand(sub.Name, sub.Description);
    nodes.emplace_back(node, sub.Define);
  }
  std::vector<std::function<int()>> runners;
  for (auto& [node, define] : nodes) runners.push_back(define(*node));
  app.add_subcommand(kHelpCommand, "Show the help of kivo, or of COMMAND");

  // A mistyped command or text kind is a usage error naming the nearest
  // word, before the parser would take it for a file or want a subcommand.
  std::vector<std::string> commands;
  for (const Subcommand& sub : subcommands) commands.push_back(sub.Name);
  commands.push_back(kHelpCommand);
  auto usage_error = [&line](const std::string& message) {
    line.Outcome = CommandLine::Action::kExit;
    line.ExitStatus = kUsageStatus;
    line.Err = message + "\n";
    return line;
  };
  if (!args.empty() && args[0] == kHelpCommand) {
    line.Outcome = CommandLine::Action::kExit;
    if (args.size() == 1) {
      line.Out = app.help();
      return line;
    }
    if (args.size() > 2) return usage_error("kivo: help takes one COMMAND at most");
    if (args[1] == kHelpCommand) {
      line.Out = app.get_subcommand(kHelpCommand)->help();
      return line;
    }
    for (const Subcommand& sub : subcommands) {
      if (sub.Name == args[1]) return ParseCommandLine({args[1], "--help"}, subcommands);
    }
    return usage_error("kivo: help: unknown command \"" + args[1] + "\" (did you mean \"" +
                       NearestName(args[1], commands) + "\"?)");
  }
  if (!args.empty()) {
    const auto exists = [](const std::string& path) {
      std::error_code ec;
      return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    };
    if (std::optional<std::string> mistyped = MistypedCommand(args[0], commands, exists)) {
      return usage_error(*mistyped);
    }
  }
  if (!args.empty()) {
    for (auto& [node, define] : nodes) {
      if (node->get_name() != args[0]) continue;
      std::vector<std::string> kinds;
      for (const CLI::App* kind : node->get_subcommands([](CLI::App*) { return true; })) {
        kinds.push_back(kind->get_name());
      }
      if (kinds.empty()) break;
      if (args.size() == 1) return usage_error(MissingKind(args[0], kinds));
      if (std::optional<std::string> unknown = UnknownKind(args[0], args[1], kinds)) {
        return usage_error(*unknown);
      }
    }
  }

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    line.Outcome = CommandLine::Action::kExit;
    line.Out = app.help();
    return line;
  } catch (const CLI::CallForAllHelp&) {
    line.Outcome = CommandLine::Action::kExit;
    line.Out = app.help("", CLI::AppFormatMode::All);
    return line;
  } catch (const CLI::CallForVersion& e) {
    line.Outcome = CommandLine::Action::kExit;
    line.Out = std::string(e.what()) + "\n";
    return line;
  } catch (const CLI::ParseError& e) {
    line.Outcome = CommandLine::Action::kExit;
    line.ExitStatus = kUsageStatus;
    line.Err = "kivo: " + FirstLine(e.what()) + "\n";
    return line;
  }

  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].first->parsed()) {
      line.Outcome = CommandLine::Action::kRunSubcommand;
      line.Run = runners[i];
      return line;
    }
  }
  line.Outcome = CommandLine::Action::kRunScreen;
  if (file_option->count() > 0) line.FileToLoad = file;
  return line;
}

}  // namespace kivo::app::cli
