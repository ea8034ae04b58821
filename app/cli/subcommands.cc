// The program's subcommands: one registration line each.
#include "app/cli/export_command.h"
#include "app/cli/history_command.h"
#include "app/cli/subcommand.h"
#include "app/cli/text_command.h"

namespace kivo::app::cli {

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> all = {
      ExportSubcommand(),
      TextSubcommand(),
      HistorySubcommand(),
  };
  return all;
}

}  // namespace kivo::app::cli
