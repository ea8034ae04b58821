// The program's subcommands: one registration line each.
#include "app/cli/export_command.h"
#include "app/cli/subcommand.h"

namespace kivo::app::cli {

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> all = {
      ExportSubcommand(),
  };
  return all;
}

}  // namespace kivo::app::cli
