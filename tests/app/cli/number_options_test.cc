// The whole-number options of "kivo text", "kivo export" and "kivo
// history" through the real command-line parser: every bad text and every
// value out of range gives the option's own message and status 2; the
// bounds and the plain forms of a good value are taken.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/export_command.h"
#include "app/cli/history_command.h"
#include "app/cli/text_command.h"

namespace kivo::app::cli {
namespace {

using Action = CommandLine::Action;

// The requests the commands were run with; only the command that ran has one.
struct Parsed {
  std::optional<TextCommandRequest> Text;
  std::optional<ExportRequest> Export;
  std::optional<HistoryCommandRequest> History;
};

struct ParseResult {
  CommandLine Line;
  Parsed Requests;
};

ParseResult Parse(const std::vector<std::string>& args) {
  auto seen = std::make_shared<Parsed>();
  const std::vector<Subcommand> subcommands = {
      ExportSubcommand([seen](const ExportRequest& r) {
        seen->Export = r;
        return 0;
      }),
      TextSubcommand([seen](const TextCommandRequest& r) {
        seen->Text = r;
        return 0;
      }),
      HistorySubcommand([seen](const HistoryCommandRequest& r) {
        seen->History = r;
        return 0;
      }),
  };
  ParseResult result{ParseCommandLine(args, subcommands), {}};
  if (result.Line.Outcome == Action::kRunSubcommand) {
    EXPECT_EQ(result.Line.Run(), 0);
    result.Requests = *seen;
  }
  return result;
}

struct NumberOption {
  std::vector<std::string> Before;  // the command line up to the option
  std::string Option;
  std::string Message;
  std::vector<std::string> OutOfRange;  // just outside each bound
  // Texts that are taken, with the value the request then holds.
  std::vector<std::pair<std::string, std::string>> Good;
  // The option's value in the parsed requests, as decimal text.
  std::function<std::optional<std::string>(const Parsed&)> Value;
};

template <typename Number>
std::optional<std::string> Text(const std::optional<Number>& value) {
  if (!value) return std::nullopt;
  return std::to_string(*value);
}

std::vector<NumberOption> Options() {
  const auto count = [](const Parsed& p) {
    return p.Text ? Text(std::optional<int>(p.Text->Request.Count)) : std::nullopt;
  };
  return {
      {{"text", "words"},
       "--count",
       "Count must be a whole number from 1 to 500",
       {"0", "501"},
       {{"1", "1"}, {"500", "500"}, {"+5", "5"}, {" 7 ", "7"}},
       count},
      {{"text", "callsigns"},
       "--count",
       "Count must be a whole number from 1 to 500",
       {"0", "501"},
       {{"20", "20"}},
       count},
      {{"text", "abbreviations"},
       "--count",
       "Count must be a whole number from 1 to 500",
       {"0", "501"},
       {{"30", "30"}},
       count},
      {{"text", "koch"},
       "--lesson",
       "Lesson must be a whole number from 1 to 40",
       {"0", "41"},
       {{"1", "1"}, {"40", "40"}, {"+3", "3"}},
       [](const Parsed& p) {
         return p.Text ? Text(std::optional<int>(p.Text->Request.Lesson)) : std::nullopt;
       }},
      {{"text", "koch", "--lesson", "2"},
       "--seed",
       "Seed must be a whole number from 0 to 18446744073709551615",
       {"18446744073709551616"},
       {{"0", "0"}, {"18446744073709551615", "18446744073709551615"}},
       [](const Parsed& p) { return p.Text ? Text(p.Text->Seed) : std::nullopt; }},
      {{"export", "book.txt"},
       "--minutes",
       "Minutes must be a whole number from 1 to 60",
       {"0", "61"},
       {{"1", "1"}, {"60", "60"}},
       [](const Parsed& p) {
         return p.Export ? Text(std::optional<int64_t>(p.Export->Minutes)) : std::nullopt;
       }},
      {{"export", "book.txt"},
       "--jobs",
       "Jobs must be a whole number from 1 to 4096",
       {"0", "4097"},
       {{"1", "1"}, {"4096", "4096"}},
       [](const Parsed& p) {
         return p.Export ? Text(std::optional<int>(p.Export->Options.Jobs)) : std::nullopt;
       }},
      {{"export", "book.txt"},
       "--tone",
       "Tone must be a whole number from 200 to 2000",
       {"199", "2001"},
       {{"200", "200"}, {"2000", "2000"}},
       [](const Parsed& p) { return p.Export ? Text(p.Export->Tone) : std::nullopt; }},
      {{"history"},
       "--cabrillo",
       "Run must be a whole number from 1 to 9223372036854775807",
       {"0", "9223372036854775808"},
       {{"1", "1"}, {"9223372036854775807", "9223372036854775807"}},
       [](const Parsed& p) {
         return p.History ? Text(std::optional<int64_t>(p.History->CabrilloRun)) : std::nullopt;
       }},
      {{"history"},
       "--adif",
       "Run must be a whole number from 1 to 9223372036854775807",
       {"0", "9223372036854775808"},
       {{"12", "12"}},
       [](const Parsed& p) {
         return p.History ? Text(std::optional<int64_t>(p.History->AdifRun)) : std::nullopt;
       }},
  };
}

// Not a whole number at all, or none that fits in 64 bits.
const std::vector<std::string> kNotWhole = {"1.5", "-1",   "1e2", "12abc", "",
                                            " ",   "0x10", "1,5", "nan",   "99999999999999999999"};

std::vector<std::string> With(std::vector<std::string> args, const std::string& option,
                              const std::string& value) {
  args.push_back(option);
  args.push_back(value);
  return args;
}

TEST(NumberOptionsTest, EveryBadValueGivesTheOptionsMessage) {
  for (const NumberOption& o : Options()) {
    std::vector<std::string> bad = kNotWhole;
    bad.insert(bad.end(), o.OutOfRange.begin(), o.OutOfRange.end());
    for (const std::string& value : bad) {
      const std::vector<std::string> args = With(o.Before, o.Option, value);
      SCOPED_TRACE(::testing::PrintToString(args));
      const ParseResult p = Parse(args);
      EXPECT_EQ(p.Line.Outcome, Action::kExit);
      EXPECT_EQ(p.Line.ExitStatus, kUsageStatus);
      EXPECT_EQ(p.Line.Err, "kivo: " + o.Option + ": " + o.Message + "\n");
    }
    // The same with the value joined to the option.
    const std::vector<std::string> joined = {o.Option + "=1.5"};
    std::vector<std::string> args = o.Before;
    args.insert(args.end(), joined.begin(), joined.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(Parse(args).Line.Err, "kivo: " + o.Option + ": " + o.Message + "\n");
  }
}

TEST(NumberOptionsTest, TheBoundsAndPlainFormsAreTaken) {
  for (const NumberOption& o : Options()) {
    for (const auto& [text, value] : o.Good) {
      const std::vector<std::string> args = With(o.Before, o.Option, text);
      SCOPED_TRACE(::testing::PrintToString(args));
      const ParseResult p = Parse(args);
      ASSERT_EQ(p.Line.Outcome, Action::kRunSubcommand) << p.Line.Err;
      EXPECT_EQ(o.Value(p.Requests), value);
    }
  }
}

}  // namespace
}  // namespace kivo::app::cli
