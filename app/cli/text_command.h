// "kivo text KIND [options]": one practice text from the generators on
// standard output, followed by one line feed, so it can be piped into
// "kivo export -" or another program.
//
//   kivo text koch --lesson N [--minutes M] [--groups 5|random] [--seed S]
//   kivo text weak [--minutes M] [--groups 5|random] [--seed S]
//   kivo text callsigns [--count N] [--seed S]
//   kivo text qso [--style ragchew|contest] [--seed S]
//   kivo text words [--count N] [--seed S]
//   kivo text abbreviations [--count N] [--seed S]
//
// Speeds, timing mode and character switches come from the user's settings
// file (or --settings FILE), never written; weak reads the practice history
// read-only. Exit status 0 with the text; 1 with one line on standard error
// when no text can be made (no history yet for weak, unusable settings);
// a usage error is status 2 with one line naming the option and what it
// takes, in the training page's words ("kivo: --count: Count must be a
// whole number from 1 to 500").
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/cli/subcommand.h"
#include "practice/text_request.h"

namespace kivo::app::cli {

// Exit status when no text could be made.
inline constexpr int kTextFailedStatus = 1;

// What the command line asked for: the kind's options in `request`
// (settings and history still empty), the seed when one was given.
struct TextCommandRequest {
  practice::TextRequest Request;
  std::optional<uint64_t> Seed;
  std::optional<std::string> SettingsFile;  // default: the user's settings file
};

// The text subcommand; `run` runs the parsed request (by default RunText
// writing to standard output and standard error).
Subcommand TextSubcommand(std::function<int(const TextCommandRequest&)> run = nullptr);

// Fills in the settings (from the settings file) and, for weak, the
// history's records of the last 30 days, generates the text and writes it
// to `out` with one line feed; a failure goes to `err` as one line
// "kivo: ...". Returns the exit status. Main thread.
int RunText(const TextCommandRequest& parsed, std::FILE* out, std::FILE* err);

}  // namespace kivo::app::cli
