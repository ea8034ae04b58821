#include "app/cli/history_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "app/cli/option_checks.h"
#include "app/cli/output.h"
#include "app/cli/version.h"
#include "base/stdio_ostream.h"
#include "history/history_path.h"
#include "history/history_report.h"
#include "history/history_store.h"
#include "history/pileup_report.h"

namespace kivo::app::cli {
namespace {

int Fail(std::FILE* err, const std::string& message) {
  std::fprintf(err, "kivo: %s\n", message.c_str());
  std::fflush(err);
  return kHistoryFailedStatus;
}

// A pileup run's number, as the summary shows it.
CLI::Validator RunNumber() {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  return WholeNumberIn(1, kMax, "Run must be a whole number from 1 to " + std::to_string(kMax));
}

// --cabrillo RUN and --adif RUN: one of them, and neither with --csv.
void AddPileupLogOptions(CLI::App& command, HistoryCommandRequest& request, CLI::Option* csv) {
  CLI::Option* cabrillo = command
                              .add_option("--cabrillo", request.CabrilloRun,
                                          "Print pileup run RUN's log as a Cabrillo file")
                              ->type_name("RUN")
                              ->transform(RunNumber());
  CLI::Option* adif =
      command.add_option("--adif", request.AdifRun, "Print pileup run RUN's log as an ADIF file")
          ->type_name("RUN")
          ->transform(RunNumber());
  cabrillo->excludes(adif)->excludes(csv);
  adif->excludes(csv);
}

Status PrintPileupLogOf(const HistoryCommandRequest& request, history::HistoryStore& store,
                        std::ostream& out) {
  const bool cabrillo = request.CabrilloRun > 0;
  return history::PrintPileupLog(
      store, cabrillo ? request.CabrilloRun : request.AdifRun,
      cabrillo ? history::PileupLogFormat::Cabrillo : history::PileupLogFormat::Adif, KIVO_VERSION,
      out);
}

}  // namespace

Subcommand HistorySubcommand(std::function<int(const HistoryCommandRequest&)> run) {
  Subcommand sub;
  sub.Name = "history";
  sub.Description = "Print the practice history: a summary, or the sessions as CSV";
  sub.Define = [run = std::move(run)](CLI::App& command) -> std::function<int()> {
    auto request = std::make_shared<HistoryCommandRequest>();
    command.footer(R"(EXAMPLES
  kivo history
  kivo history --csv > history.csv
  kivo history --csv --responses > responses.csv)");
    CLI::Option* csv = command.add_flag("--csv", request->Csv, "Print the sessions table as CSV");
    command
        .add_flag("--responses", request->Responses,
                  "With --csv: print the instant recognition drill's answers instead "
                  "(session_id,started_at,character,ms,correct)")
        ->needs(csv);
    AddPileupLogOptions(command, *request, csv);
    return [request, run] {
      if (run) return run(*request);
      std::string error;
      const std::string path = history::HistoryPath(&error);
      if (path.empty()) return Fail(stderr, "no place for the history: " + error);
      return RunHistory(*request, path, stdout, stderr);
    };
  };
  return sub;
}

int RunHistory(const HistoryCommandRequest& request, const std::string& path, std::FILE* out,
               std::FILE* err) {
  history::HistoryStore store;
  std::error_code ec;
  // A history never written reads as an empty one; nothing is created.
  const bool missing = !std::filesystem::exists(path, ec) && !ec;
  history::StoreOptions options;
  options.ReadOnly = !missing;
  if (Status opened = store.Open(missing ? ":memory:" : path, options); !opened.ok()) {
    return Fail(err, "cannot read the history " + path + ": " + opened.message());
  }
  // Streamed: a long history is never gathered in memory.
  base::StdioOstream text(out);
  if (request.CabrilloRun > 0 || request.AdifRun > 0) {
    const Status written = PrintPileupLogOf(request, store, text);
    text.flush();
    if (!text) return ReportWriteError(out, err);
    return written.ok() ? 0 : Fail(err, written.message());
  }
  Status printed;
  if (request.Csv) {
    printed = request.Responses ? history::PrintResponsesCsv(store, text)
                                : history::PrintSessionsCsv(store, text);
  } else {
    printed = history::PrintSummary(store, history::UtcNow(), text);
    if (printed.ok()) printed = history::PrintPileupBest(store, text);
  }
  text.flush();
  if (!text) return ReportWriteError(out, err);
  if (!printed.ok()) return Fail(err, "cannot read the history " + path + ": " + printed.message());
  return 0;
}

}  // namespace kivo::app::cli
