// "kivo text" and "kivo history": their options parsed into requests, the
// usage errors, and the commands run against real settings and history
// files in a scratch folder.
#include "app/cli/text_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/history_command.h"
#include "history/history_path.h"
#include "history/history_store.h"
#include "practice/weak_chars.h"

namespace kivo::app::cli {
namespace {

namespace fs = std::filesystem;
using Action = CommandLine::Action;
using practice::GroupLength;
using practice::QsoStyle;
using practice::TextKind;

struct TextParse {
  CommandLine line;
  std::optional<TextCommandRequest> request;
};
TextParse ParseText(const std::vector<std::string>& args) {
  auto captured = std::make_shared<std::optional<TextCommandRequest>>();
  Subcommand sub = TextSubcommand([captured](const TextCommandRequest& r) {
    *captured = r;
    return 0;
  });
  std::vector<std::string> all = {"text"};
  all.insert(all.end(), args.begin(), args.end());
  TextParse result{ParseCommandLine(all, {sub}), std::nullopt};
  if (result.line.action == Action::kRunSubcommand) {
    EXPECT_EQ(result.line.Run(), 0);
    result.request = *captured;
  }
  return result;
}

struct ParseCase {
  std::vector<std::string> args;
  TextKind kind;
  int lesson;
  double minutes;
  GroupLength length;
  int count;  // 0: the kind's default
  QsoStyle style;
  std::optional<uint64_t> seed;
};

TEST(TextOptionsTest, ParseTable) {
  const GroupLength five = GroupLength::kFive;
  const GroupLength random = GroupLength::kRandom2To7;
  const std::vector<ParseCase> cases = {
      {{"koch", "--lesson", "7"}, TextKind::kKoch, 7, 5, five, 0, QsoStyle::kAny, std::nullopt},
      {{"koch", "--lesson", "40", "--minutes", "0.5", "--groups", "random", "--seed", "9"},
       TextKind::kKoch,
       40,
       0.5,
       random,
       0,
       QsoStyle::kAny,
       9},
      {{"weak", "--minutes", "60"}, TextKind::kWeak, 1, 60, five, 0, QsoStyle::kAny, std::nullopt},
      {{"callsigns", "--count", "5", "--seed", "1"},
       TextKind::kCallsigns,
       1,
       5,
       five,
       5,
       QsoStyle::kAny,
       1},
      {{"qso"}, TextKind::kQso, 1, 5, five, 0, QsoStyle::kAny, std::nullopt},
      {{"qso", "--style", "contest"},
       TextKind::kQso,
       1,
       5,
       five,
       0,
       QsoStyle::kContest,
       std::nullopt},
      {{"qso", "--style", "ragchew"},
       TextKind::kQso,
       1,
       5,
       five,
       0,
       QsoStyle::kRagchew,
       std::nullopt},
      {{"words", "--count", "500"},
       TextKind::kWords,
       1,
       5,
       five,
       500,
       QsoStyle::kAny,
       std::nullopt},
      {{"abbreviations", "--count", "1"},
       TextKind::kAbbreviations,
       1,
       5,
       five,
       1,
       QsoStyle::kAny,
       std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const TextParse p = ParseText(c.args);
    ASSERT_TRUE(p.request) << p.line.Err;
    const practice::TextRequest& r = p.request->request;
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.lesson, c.lesson);
    EXPECT_EQ(r.minutes, c.minutes);
    EXPECT_EQ(r.length, c.length);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.style, c.style);
    EXPECT_EQ(p.request->seed, c.seed);
  }
}

// Each usage error: status 2 and one line that names the bad option.
TEST(TextOptionsTest, UsageErrorsTable) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "kivo: A subcommand is required\n"},
      {{"koch"}, "kivo: --lesson is required\n"},
      {{"koch", "--lesson", "0"}, "kivo: --lesson: Value 0 not in range 1 to 40\n"},
      {{"koch", "--lesson", "41"}, "kivo: --lesson: Value 41 not in range 1 to 40\n"},
      {{"koch", "--lesson", "2", "--minutes", "0.4"},
       "kivo: --minutes: Value 0.4 not in range 0.5 to 60\n"},
      {{"koch", "--lesson", "2", "--minutes", "nan"},
       "kivo: --minutes: Value nan not in range 0.5 to 60\n"},
      {{"weak", "--groups", "6"}, "kivo: --groups: 6 not in {5,random}\n"},
      {{"callsigns", "--count", "0"}, "kivo: --count: Value 0 not in range 1 to 500\n"},
      {{"words", "--count", "501"}, "kivo: --count: Value 501 not in range 1 to 500\n"},
      {{"qso", "--style", "dx"}, "kivo: --style: dx not in {ragchew,contest}\n"},
      {{"qso", "--count", "3"}, "kivo: The following arguments were not expected: 3 --count\n"},
      {{"abbreviations", "--seed", "-1"},
       "kivo: --seed: Value -1 is not a whole number 0 or more\n"},
      {{"morse"}, "kivo: A subcommand is required\n"},
  };
  for (const auto& [args, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const TextParse p = ParseText(args);
    EXPECT_EQ(p.line.action, Action::kExit);
    EXPECT_EQ(p.line.ExitStatus, kUsageStatus);
    EXPECT_EQ(p.line.Err, err);
    EXPECT_FALSE(p.request);
  }
}

TEST(HistoryOptionsTest, CsvFlagAndUsageError) {
  std::optional<HistoryCommandRequest> seen;
  Subcommand sub = HistorySubcommand([&seen](const HistoryCommandRequest& r) {
    seen = r;
    return 0;
  });
  CommandLine line = ParseCommandLine({"history"}, {sub});
  ASSERT_EQ(line.action, Action::kRunSubcommand);
  line.Run();
  ASSERT_TRUE(seen);
  EXPECT_FALSE(seen->Csv);
  line = ParseCommandLine({"history", "--csv"}, {sub});
  ASSERT_EQ(line.action, Action::kRunSubcommand);
  line.Run();
  EXPECT_TRUE(seen->Csv);
  line = ParseCommandLine({"history", "--json"}, {sub});
  EXPECT_EQ(line.ExitStatus, kUsageStatus);
  EXPECT_EQ(line.Err, "kivo: The following argument was not expected: --json\n");
}

// The commands run with the settings and the history in a scratch folder.
class TextCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kivo_text_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    std::string error;
    db_ = history::HistoryPath(&error);
    ASSERT_FALSE(db_.empty()) << error;
  }
  void TearDown() override { fs::remove_all(root_); }

  struct Output {
    int status = 0;
    std::string out;
    std::string err;
  };
  static std::string Read(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }
  template <typename Run>
  Output Capture(Run run) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Output o;
    o.status = run(out, err);
    o.out = Read(out);
    o.err = Read(err);
    return o;
  }
  Output Text(const std::vector<std::string>& args) {
    const TextParse p = ParseText(args);
    EXPECT_TRUE(p.request) << p.line.Err;
    if (!p.request) return {};
    return Capture([&](std::FILE* out, std::FILE* err) { return RunText(*p.request, out, err); });
  }
  Output History(bool csv) {
    return Capture(
        [&](std::FILE* out, std::FILE* err) { return RunHistory({csv}, db_, out, err); });
  }
  // One scored session in which each of `chars` was sent 20 times and
  // copied right `correct` times.
  void RecordCopy(const std::string& kind, const std::vector<std::pair<std::string, int>>& chars) {
    history::HistoryStore store;
    ASSERT_TRUE(store.Open(db_).ok());
    history::SessionRecord r;
    r.started_at = history::UtcNow();
    r.seconds = 60;
    r.kind = kind;
    r.character_wpm = r.effective_wpm = 20;
    history::CopyResult copy;
    for (const auto& [ch, correct] : chars) {
      copy.chars.push_back({ch, 20, correct});
      copy.chars_sent += 20;
      copy.char_errors += 20 - correct;
    }
    copy.words_sent = 10;
    copy.words_correct = 5;
    r.copy = copy;
    ASSERT_TRUE(store.RecordSession(r).ok());
  }

  fs::path root_;
  std::string db_;
};

TEST_F(TextCommandTest, PrintsOneLineAndTheSameTextForTheSameSeed) {
  const Output a = Text({"callsigns", "--count", "5", "--seed", "1"});
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err, "");
  ASSERT_FALSE(a.out.empty());
  EXPECT_EQ(a.out.find('\n'), a.out.size() - 1);
  std::istringstream words(a.out);
  std::vector<std::string> calls{std::istream_iterator<std::string>(words), {}};
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(Text({"callsigns", "--count", "5", "--seed", "1"}).out, a.out);
  EXPECT_NE(Text({"callsigns", "--count", "5", "--seed", "2"}).out, a.out);
  // Koch lesson 1: only K and M.
  const Output koch = Text({"koch", "--lesson", "1", "--minutes", "0.5", "--seed", "3"});
  EXPECT_EQ(koch.status, 0) << koch.err;
  EXPECT_EQ(koch.out.find_first_not_of("KM \n"), std::string::npos) << koch.out;
  EXPECT_FALSE(fs::exists(db_)) << "the text command never creates the history";
}

TEST_F(TextCommandTest, WeakWithoutHistorySaysSoAndFails) {
  const Output o = Text({"weak"});
  EXPECT_EQ(o.status, kTextFailedStatus);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "kivo: " + std::string(practice::kNoHistoryYet) + "\n");
  EXPECT_FALSE(fs::exists(db_));
}

TEST_F(TextCommandTest, WeakDrawsFromTheCharactersOfTheHistory) {
  RecordCopy("koch", {{"Q", 5}, {"Z", 10}, {"E", 20}});
  const Output o = Text({"weak", "--minutes", "0.5", "--seed", "4"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::set<char> seen(o.out.begin(), o.out.end());
  seen.erase(' ');
  seen.erase('\n');
  EXPECT_TRUE(seen.count('Q') == 1 && seen.count('Z') == 1) << o.out;
  for (char c : seen) EXPECT_TRUE(c == 'Q' || c == 'Z' || c == 'E') << c;
}

TEST_F(TextCommandTest, AMissingSettingsFileGivenByNameFails) {
  const Output o = Text({"--settings", (root_ / "none.json").string(), "qso", "--seed", "1"});
  EXPECT_EQ(o.status, kTextFailedStatus);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("kivo: cannot read settings file"), std::string::npos) << o.err;
}

TEST_F(TextCommandTest, HistoryWithoutADatabaseIsEmptyAndCreatesNothing) {
  const Output summary = History(false);
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_NE(summary.out.find("All time:  0 sessions"), std::string::npos) << summary.out;
  const Output csv = History(true);
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "id,started_at,seconds,kind,character_wpm,effective_wpm,chars_sent,char_errors,"
            "words_sent,words_correct\r\n");
  EXPECT_FALSE(fs::exists(db_));
  EXPECT_FALSE(fs::exists(fs::path(db_).parent_path()));
}

TEST_F(TextCommandTest, HistoryPrintsTheSessions) {
  RecordCopy("koch", {{"K", 18}, {"M", 20}});
  RecordCopy("callsigns", {{"D", 20}});
  const Output summary = History(false);
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_NE(summary.out.find("All time:  2 sessions"), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("koch"), std::string::npos);
  EXPECT_NE(summary.out.find("characters 95%"), std::string::npos) << summary.out;
  const Output csv = History(true);
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 3);
  EXPECT_NE(csv.out.find(",koch,20,20,40,2,10,5\r\n"), std::string::npos) << csv.out;
}

TEST_F(TextCommandTest, ADamagedHistoryIsAFailureAndIsLeftAlone) {
  fs::create_directories(fs::path(db_).parent_path());
  const std::string garbage(4096, 'x');
  {
    std::FILE* f = std::fopen(db_.c_str(), "wb");
    std::fwrite(garbage.data(), 1, garbage.size(), f);
    std::fclose(f);
  }
  const Output o = History(false);
  EXPECT_EQ(o.status, kHistoryFailedStatus);
  EXPECT_NE(o.err.find("kivo: cannot read the history"), std::string::npos) << o.err;
  EXPECT_EQ(fs::file_size(db_), garbage.size());
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(db_).parent_path()), {}), 1);
}

}  // namespace
}  // namespace kivo::app::cli
