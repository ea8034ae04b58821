#include "app/cli/text_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/cli/export_command.h"
#include "app/cli/option_checks.h"
#include "app/cli/output.h"
#include "drills/weak_responses.h"
#include "history/history_path.h"
#include "history/history_store.h"
#include "practice/koch.h"

namespace kivo::app::cli {
namespace {

// The other options' messages are the practice kinds' (practice_kind.h).
constexpr char kSeedMessage[] = "Seed must be a whole number from 0 to 18446744073709551615";
constexpr char kStyleMessage[] = "Style must be ragchew or contest";

int Fail(std::FILE* err, const std::string& message) {
  std::fprintf(err, "kivo: %s\n", message.c_str());
  std::fflush(err);
  return kTextFailedStatus;
}

void AddSeed(CLI::App& kind, TextCommandRequest* r) {
  kind.add_option_function<uint64_t>(
          "--seed", [r](const uint64_t& v) { r->Seed = v; },
          "Seed of the random choices: the same seed gives the same text (default: the clock)")
      ->type_name("S")
      ->transform(UnsignedWholeNumber(kSeedMessage));
}

void AddMinutesAndGroups(CLI::App& kind, TextCommandRequest* r) {
  kind.add_option("--minutes", r->Request.Minutes, "Minutes of sending, 0.5 to 60 (5)")
      ->type_name("M")
      ->check(NumberIn(practice::kMinMinutes, practice::kMaxMinutes,
                       std::string(practice::kMinutesRangeMessage)));
  kind.add_option_function<std::string>(
          "--groups",
          [r](const std::string& v) {
            r->Request.Length =
                v == "random" ? practice::GroupLength::kRandom2To7 : practice::GroupLength::kFive;
          },
          "Group length: 5, or random for 2 to 7 (5)")
      ->type_name("5|random")
      ->check(OneOf({"5", "random"}, std::string(practice::kGroupsMessage)));
}

void AddCount(CLI::App& kind, TextCommandRequest* r, int fallback) {
  kind.add_option("--count", r->Request.Count,
                  "How many, 1 to 500 (" + std::to_string(fallback) + ")")
      ->type_name("N")
      ->transform(WholeNumberIn(practice::kMinCount, practice::kMaxCount,
                                std::string(practice::kCountRangeMessage)));
}

// The history's per-character records of the last 30 days, copy practice's
// and the recognition drill's; none when there is no history file yet
// (nothing is created).
Status WeakRecords(std::vector<practice::CharacterRecord>* out) {
  std::string error;
  const std::string path = history::HistoryPath(&error);
  if (path.empty() || !std::filesystem::exists(path)) return Status::OK();
  history::HistoryStore store;
  history::StoreOptions options;
  options.ReadOnly = true;
  if (Status s = store.Open(path, options); !s.ok()) return s;
  std::vector<history::CharAccuracy> chars;
  const std::string now = history::UtcNow();
  if (Status s = store.CharAccuracyLast30Days(now, &chars); !s.ok()) return s;
  std::vector<history::ResponseRow> answers;
  if (Status s = store.ResponseAnswersLast30Days(now, &answers); !s.ok()) return s;
  *out = drills::WithDrillAnswers(practice::ToCharacterRecords(chars),
                                  drills::ToIcrResponses(answers));
  return Status::OK();
}

}  // namespace

Subcommand TextSubcommand(std::function<int(const TextCommandRequest&)> run) {
  Subcommand sub;
  sub.Name = "text";
  sub.Description = "Print a practice text (Koch lesson, weak characters, callsigns, ...)";
  sub.Define = [run = std::move(run)](CLI::App& command) -> std::function<int()> {
    auto request = std::make_shared<TextCommandRequest>();
    command.require_subcommand(1);
    command.footer(R"(EXAMPLES
  kivo text koch --lesson 5 --minutes 10 --seed 7
  kivo text callsigns --count 200 | kivo export - -o calls
  kivo text qso --style contest)");
    command
        .add_option_function<std::string>(
            "--settings", [r = request.get()](const std::string& v) { r->SettingsFile = v; },
            "Settings file to read (default: the user's; never written)")
        ->type_name("FILE");
    TextCommandRequest* r = request.get();
    for (const practice::PracticeKind& k : practice::PracticeKinds()) {
      CLI::App* node = command.add_subcommand(std::string(k.Name), std::string(k.Description));
      // The parser is gone when the command runs: the kind is noted while
      // parsing.
      node->callback([r, kind = k.Kind] { r->Request.Kind = kind; });
      if (k.Takes(practice::kTakesLesson)) {
        node->add_option("--lesson", r->Request.Lesson, "Lesson, 1 to 40")
            ->type_name("N")
            ->required()
            ->transform(WholeNumberIn(practice::kFirstKochLesson, practice::kLastKochLesson,
                                      std::string(practice::kLessonRangeMessage)));
      }
      if (k.Takes(practice::kTakesMinutes)) AddMinutesAndGroups(*node, r);
      if (k.Takes(practice::kTakesStyle)) {
        node->add_option_function<std::string>(
                "--style",
                [r](const std::string& v) {
                  r->Request.Style =
                      v == "contest" ? practice::QsoStyle::kContest : practice::QsoStyle::kRagchew;
                },
                "ragchew or contest (default: either)")
            ->type_name("STYLE")
            ->check(OneOf({"ragchew", "contest"}, kStyleMessage));
      }
      if (k.Takes(practice::kTakesCount)) AddCount(*node, r, k.DefaultCount);
      AddSeed(*node, r);
    }
    return [request, run] { return run ? run(*request) : RunText(*request, stdout, stderr); };
  };
  return sub;
}

int RunText(const TextCommandRequest& parsed, std::FILE* out, std::FILE* err) {
  practice::TextRequest request = parsed.Request;
  const std::string settings_path = parsed.SettingsFile.value_or(config::getConfigPath());
  std::vector<std::string> adjusted;
  if (Status s = ReadExportSettings(settings_path, parsed.SettingsFile.has_value(),
                                    &request.Settings, &adjusted);
      !s.ok()) {
    return Fail(err, s.message());
  }
  for (const std::string& change : adjusted) {
    std::fprintf(err, "kivo: settings file: %s\n", change.c_str());
  }
  request.Seed = parsed.Seed.value_or(practice::SeedFromClock());
  if (practice::KindOf(request.Kind).Takes(practice::kUsesHistory)) {
    if (Status s = WeakRecords(&request.History); !s.ok()) {
      return Fail(err, "cannot read the history: " + s.message());
    }
  }
  std::string text;
  if (Status s = practice::GenerateText(request, &text); !s.ok()) return Fail(err, s.message());
  text += '\n';
  return WriteOutput(out, err, text);
}

}  // namespace kivo::app::cli
