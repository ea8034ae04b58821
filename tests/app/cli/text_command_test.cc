// "kivo text" and "kivo history": their options parsed into requests, the
// usage errors, and the commands run against real settings and history
// files in a scratch folder.
#include "app/cli/text_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
  CommandLine Line;
  std::optional<TextCommandRequest> Request;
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
  if (result.Line.Outcome == Action::kRunSubcommand) {
    EXPECT_EQ(result.Line.Run(), 0);
    result.Request = *captured;
  }
  return result;
}

struct ParseCase {
  std::vector<std::string> Args;
  TextKind Kind;
  int Lesson;
  double Minutes;
  GroupLength Length;
  int Count;  // 0: the kind's default
  QsoStyle Style;
  std::optional<uint64_t> Seed;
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
      {{"koch", "--lesson", "1", "--minutes", "60"},
       TextKind::kKoch,
       1,
       60,
       five,
       0,
       QsoStyle::kAny,
       std::nullopt},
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
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const TextParse p = ParseText(c.Args);
    ASSERT_TRUE(p.Request) << p.Line.Err;
    const practice::TextRequest& r = p.Request->Request;
    EXPECT_EQ(r.Kind, c.Kind);
    EXPECT_EQ(r.Lesson, c.Lesson);
    EXPECT_EQ(r.Minutes, c.Minutes);
    EXPECT_EQ(r.Length, c.Length);
    EXPECT_EQ(r.Count, c.Count);
    EXPECT_EQ(r.Style, c.Style);
    EXPECT_EQ(p.Request->Seed, c.Seed);
  }
}

// Each usage error: status 2 and one line that names the bad option, in the
// words of the training page's forms (the whole-number options:
// number_options_test.cc).
TEST(TextOptionsTest, UsageErrorsTable) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "kivo: text: a kind is required: koch, weak, callsigns, qso, words, abbreviations\n"},
      {{"koch"}, "kivo: --lesson is required\n"},
      {{"koch", "--lesson", "2", "--minutes", "0.4"},
       "kivo: --minutes: Minutes must be a number from 0.5 to 60\n"},
      {{"koch", "--lesson", "2", "--minutes", "nan"},
       "kivo: --minutes: Minutes must be a number from 0.5 to 60\n"},
      {{"weak", "--groups", "6"}, "kivo: --groups: Group length must be 5 or random\n"},
      {{"qso", "--style", "dx"}, "kivo: --style: Style must be ragchew or contest\n"},
      {{"qso", "--count", "3"}, "kivo: The following arguments were not expected: 3 --count\n"},
      {{"morse"},
       "kivo: text: unknown kind \"morse\" (did you mean \"words\"?); the kinds are koch, weak, "
       "callsigns, qso, words, abbreviations\n"},
      {{}, "kivo: text: a kind is required: koch, weak, callsigns, qso, words, abbreviations\n"},
  };
  for (const auto& [args, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const TextParse p = ParseText(args);
    EXPECT_EQ(p.Line.Outcome, Action::kExit);
    EXPECT_EQ(p.Line.ExitStatus, kUsageStatus);
    EXPECT_EQ(p.Line.Err, err);
    EXPECT_FALSE(p.Request);
  }
}

TEST(HistoryOptionsTest, CsvFlagAndUsageError) {
  std::optional<HistoryCommandRequest> seen;
  Subcommand sub = HistorySubcommand([&seen](const HistoryCommandRequest& r) {
    seen = r;
    return 0;
  });
  CommandLine line = ParseCommandLine({"history"}, {sub});
  ASSERT_EQ(line.Outcome, Action::kRunSubcommand);
  line.Run();
  ASSERT_TRUE(seen);
  EXPECT_FALSE(seen->Csv);
  line = ParseCommandLine({"history", "--csv"}, {sub});
  ASSERT_EQ(line.Outcome, Action::kRunSubcommand);
  line.Run();
  EXPECT_TRUE(seen->Csv);
  line = ParseCommandLine({"history", "--json"}, {sub});
  EXPECT_EQ(line.ExitStatus, kUsageStatus);
  EXPECT_EQ(line.Err, "kivo: The following argument was not expected: --json\n");
}

TEST(HistoryOptionsTest, ResponsesGoWithCsvOnly) {
  std::optional<HistoryCommandRequest> seen;
  Subcommand sub = HistorySubcommand([&seen](const HistoryCommandRequest& r) {
    seen = r;
    return 0;
  });
  CommandLine line = ParseCommandLine({"history", "--csv", "--responses"}, {sub});
  ASSERT_EQ(line.Outcome, Action::kRunSubcommand) << line.Err;
  line.Run();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->Csv);
  EXPECT_TRUE(seen->Responses);
  line = ParseCommandLine({"history", "--csv"}, {sub});
  line.Run();
  EXPECT_FALSE(seen->Responses);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"history", "--responses"},
        std::vector<std::string>{"history", "--responses", "--cabrillo", "1"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    line = ParseCommandLine(args, {sub});
    EXPECT_EQ(line.Outcome, Action::kExit);
    EXPECT_EQ(line.ExitStatus, kUsageStatus);
    EXPECT_NE(line.Err.find("--responses"), std::string::npos) << line.Err;
  }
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
    int Status = 0;
    std::string Out;
    std::string Err;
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
    o.Status = run(out, err);
    o.Out = Read(out);
    o.Err = Read(err);
    return o;
  }
  Output Text(const std::vector<std::string>& args) {
    const TextParse p = ParseText(args);
    EXPECT_TRUE(p.Request) << p.Line.Err;
    if (!p.Request) return {};
    return Capture([&](std::FILE* out, std::FILE* err) { return RunText(*p.Request, out, err); });
  }
  Output History(bool csv) {
    return Capture(
        [&](std::FILE* out, std::FILE* err) { return RunHistory({csv}, db_, out, err); });
  }
  // One scored session in which each of `chars` was sent `sent` times and
  // copied right `correct` times.
  void RecordCopy(const std::string& kind, const std::vector<std::pair<std::string, int>>& chars,
                  int sent = 20) {
    history::HistoryStore store;
    ASSERT_TRUE(store.Open(db_).ok());
    history::SessionRecord r;
    r.StartedAt = history::UtcNow();
    r.Seconds = 60;
    r.Kind = kind;
    r.CharacterWpm = r.EffectiveWpm = 20;
    history::CopyResult copy;
    for (const auto& [ch, correct] : chars) {
      copy.Chars.push_back({ch, sent, correct});
      copy.CharsSent += sent;
      copy.CharErrors += sent - correct;
    }
    copy.WordsSent = 10;
    copy.WordsCorrect = 5;
    r.Copy = copy;
    ASSERT_TRUE(store.RecordSession(r).ok());
  }

  // One recognition drill session with these answers, begun at `started_at`
  // (now when empty); its id.
  int64_t RecordDrill(const std::vector<history::ResponseRow>& answers,
                      const std::string& started_at = "") {
    history::HistoryStore store;
    EXPECT_TRUE(store.Open(db_).ok());
    history::SessionRecord r;
    r.StartedAt = started_at.empty() ? history::UtcNow() : started_at;
    r.Seconds = 60;
    r.Kind = "icr";
    r.CharacterWpm = r.EffectiveWpm = 25;
    history::DrillRecord drill;
    drill.Responses = answers;
    int64_t id = 0;
    EXPECT_TRUE(store.RecordDrillSession(r, drill, &id).ok());
    return id;
  }
  // The history command as parsed from `args` (after "history"), run.
  Output HistoryCommand(const std::vector<std::string>& args) {
    std::optional<HistoryCommandRequest> parsed;
    Subcommand sub = HistorySubcommand([&parsed](const HistoryCommandRequest& r) {
      parsed = r;
      return 0;
    });
    std::vector<std::string> all = {"history"};
    all.insert(all.end(), args.begin(), args.end());
    CommandLine line = ParseCommandLine(all, {sub});
    EXPECT_EQ(line.Outcome, Action::kRunSubcommand) << line.Err;
    if (line.Outcome != Action::kRunSubcommand) return {};
    line.Run();
    return Capture(
        [&](std::FILE* out, std::FILE* err) { return RunHistory(*parsed, db_, out, err); });
  }
  static std::vector<history::ResponseRow> Answers(const std::string& character, int count, int ms,
                                                   bool correct) {
    return std::vector<history::ResponseRow>(static_cast<size_t>(count),
                                             history::ResponseRow{character, ms, correct});
  }

  fs::path root_;
  std::string db_;
};

TEST_F(TextCommandTest, PrintsOneLineAndTheSameTextForTheSameSeed) {
  const Output a = Text({"callsigns", "--count", "5", "--seed", "1"});
  EXPECT_EQ(a.Status, 0) << a.Err;
  EXPECT_EQ(a.Err, "");
  ASSERT_FALSE(a.Out.empty());
  EXPECT_EQ(a.Out.find('\n'), a.Out.size() - 1);
  std::istringstream words(a.Out);
  std::vector<std::string> calls{std::istream_iterator<std::string>(words), {}};
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(Text({"callsigns", "--count", "5", "--seed", "1"}).Out, a.Out);
  EXPECT_NE(Text({"callsigns", "--count", "5", "--seed", "2"}).Out, a.Out);
  // Koch lesson 1: only K and M.
  const Output koch = Text({"koch", "--lesson", "1", "--minutes", "0.5", "--seed", "3"});
  EXPECT_EQ(koch.Status, 0) << koch.Err;
  EXPECT_EQ(koch.Out.find_first_not_of("KM \n"), std::string::npos) << koch.Out;
  EXPECT_FALSE(fs::exists(db_)) << "the text command never creates the history";
}

// A write to standard output that fails is a failure with its reason, for
// the text and for the history (a full disk: /dev/full).
TEST_F(TextCommandTest, AFailedWriteToStandardOutputFailsWithItsReason) {
  RecordCopy("koch", {{"Q", 5}});
  for (const bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "history");
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    int status = 0;
    if (text) {
      const TextParse p = ParseText({"callsigns", "--count", "5", "--seed", "1"});
      ASSERT_TRUE(p.Request);
      status = RunText(*p.Request, full, err);
    } else {
      status = RunHistory({true}, db_, full, err);
    }
    std::fclose(full);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Read(err), "kivo: write error: No space left on device\n");
  }
}

// A hand-edited settings file is read with the start-up's bounds, each
// value moved named on standard error.
TEST_F(TextCommandTest, UnplayableSettingsAreBroughtIntoRangeWithALineEach) {
  const fs::path settings = root_ / "odd.json";
  std::ofstream(settings) << R"({"character_speed": 0.001, "effective_speed": 15, "iwr_speed": 30,
                                 "tone": 600, "use_standard": true})";
  const Output o = Text({"--settings", settings.string(), "words", "--count", "3", "--seed", "1"});
  EXPECT_EQ(o.Status, 0);
  EXPECT_EQ(o.Err, "kivo: settings file: character_speed 0.001 is out of range; using 10\n");
}

TEST_F(TextCommandTest, WeakWithoutHistorySaysSoAndFails) {
  const Output o = Text({"weak"});
  EXPECT_EQ(o.Status, kTextFailedStatus);
  EXPECT_EQ(o.Out, "");
  EXPECT_EQ(o.Err, "kivo: " + std::string(practice::kNoHistoryYet) + "\n");
  EXPECT_FALSE(fs::exists(db_));
}

TEST_F(TextCommandTest, WeakWithTooFewSendsSaysExactlyThat) {
  RecordCopy("koch", {{"Q", 5}, {"Z", 9}}, 9);
  const Output o = Text({"weak"});
  EXPECT_EQ(o.Status, kTextFailedStatus);
  EXPECT_EQ(o.Out, "");
  EXPECT_EQ(o.Err, "kivo: " + std::string(practice::kTooFewSends) + "\n");
}

TEST_F(TextCommandTest, WeakDrawsFromTheCharactersOfTheHistory) {
  RecordCopy("koch", {{"Q", 5}, {"Z", 10}, {"E", 20}});
  const Output o = Text({"weak", "--minutes", "0.5", "--seed", "4"});
  ASSERT_EQ(o.Status, 0) << o.Err;
  std::set<char> seen(o.Out.begin(), o.Out.end());
  seen.erase(' ');
  seen.erase('\n');
  EXPECT_TRUE(seen.count('Q') == 1 && seen.count('Z') == 1) << o.Out;
  for (char c : seen) EXPECT_TRUE(c == 'Q' || c == 'Z' || c == 'E') << c;
}

TEST_F(TextCommandTest, AMissingSettingsFileGivenByNameFails) {
  const Output o = Text({"--settings", (root_ / "none.json").string(), "qso", "--seed", "1"});
  EXPECT_EQ(o.Status, kTextFailedStatus);
  EXPECT_EQ(o.Out, "");
  EXPECT_NE(o.Err.find("kivo: cannot read settings file"), std::string::npos) << o.Err;
}

TEST_F(TextCommandTest, HistoryWithoutADatabaseIsEmptyAndCreatesNothing) {
  const Output summary = History(false);
  EXPECT_EQ(summary.Status, 0) << summary.Err;
  EXPECT_NE(summary.Out.find("All time:  0 sessions"), std::string::npos) << summary.Out;
  const Output csv = History(true);
  EXPECT_EQ(csv.Status, 0);
  EXPECT_EQ(csv.Out,
            "id,started_at,seconds,kind,character_wpm,effective_wpm,chars_sent,char_errors,"
            "words_sent,words_correct\r\n");
  EXPECT_FALSE(fs::exists(db_));
  EXPECT_FALSE(fs::exists(fs::path(db_).parent_path()));
}

TEST_F(TextCommandTest, HistoryPrintsTheSessions) {
  RecordCopy("koch", {{"K", 18}, {"M", 20}});
  RecordCopy("callsigns", {{"D", 20}});
  const Output summary = History(false);
  EXPECT_EQ(summary.Status, 0) << summary.Err;
  EXPECT_NE(summary.Out.find("All time:  2 sessions"), std::string::npos) << summary.Out;
  EXPECT_NE(summary.Out.find("koch"), std::string::npos);
  EXPECT_NE(summary.Out.find("characters 95%"), std::string::npos) << summary.Out;
  const Output csv = History(true);
  EXPECT_EQ(csv.Status, 0);
  EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 3);
  EXPECT_NE(csv.Out.find(",koch,20,20,40,2,10,5\r\n"), std::string::npos) << csv.Out;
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
  EXPECT_EQ(o.Status, kHistoryFailedStatus);
  EXPECT_NE(o.Err.find("kivo: cannot read the history"), std::string::npos) << o.Err;
  EXPECT_EQ(fs::file_size(db_), garbage.size());
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(db_).parent_path()), {}), 1);
}

// The drill's answers as CSV rows joined to the sessions by session_id;
// the sessions' CSV keeps its columns and lists the drill session.
TEST_F(TextCommandTest, HistoryCsvResponsesListsEveryAnswer) {
  RecordCopy("koch", {{"K", 18}});
  // Both drills begin at one time: recorded "now" each, they could fall in
  // two seconds.
  const std::string at = history::UtcNow();
  const int64_t first = RecordDrill({{"K", 420, true}, {",", 1500, false}}, at);
  const int64_t second = RecordDrill({{"\"", 610, true}}, at);
  const Output o = HistoryCommand({"--csv", "--responses"});
  ASSERT_EQ(o.Status, 0) << o.Err;
  const std::string one = std::to_string(first) + "," + at;
  const std::string two = std::to_string(second) + "," + at;
  EXPECT_EQ(o.Out, "session_id,started_at,character,ms,correct\r\n" + one + ",K,420,1\r\n" + one +
                       ",\",\",1500,0\r\n" + two + ",\"\"\"\",610,1\r\n");
  const Output sessions = HistoryCommand({"--csv"});
  EXPECT_TRUE(sessions.Out.starts_with(
      "id,started_at,seconds,kind,character_wpm,effective_wpm,chars_sent,char_errors,"
      "words_sent,words_correct\r\n"))
      << sessions.Out;
  EXPECT_NE(sessions.Out.find("\r\n" + std::to_string(second) + "," + at + ",60,icr,25,25,,,,\r\n"),
            std::string::npos)
      << sessions.Out;
  // No history file: the header only, nothing created.
  fs::remove_all(fs::path(db_).parent_path());
  EXPECT_EQ(HistoryCommand({"--csv", "--responses"}).Out,
            "session_id,started_at,character,ms,correct\r\n");
  EXPECT_FALSE(fs::exists(db_));
}

// A character copied perfectly but recognised slowly in the drill is in the
// weak text; one answered at the learner's pace is not.
TEST_F(TextCommandTest, WeakTakesInTheSlowCharactersOfTheDrill) {
  RecordCopy("koch", {{"E", 20}, {"T", 20}});
  std::vector<history::ResponseRow> answers = Answers("T", 20, 400, true);
  const std::vector<history::ResponseRow> slow_q = Answers("Q", 6, 1100, true);
  answers.insert(answers.end(), slow_q.begin(), slow_q.end());
  RecordDrill(answers);
  const Output o = Text({"weak", "--minutes", "0.5", "--seed", "4"});
  ASSERT_EQ(o.Status, 0) << o.Err;
  const std::set<char> seen(o.Out.begin(), o.Out.end());
  EXPECT_EQ(seen.count('Q'), 1u) << o.Out;
  for (char c : seen) EXPECT_TRUE(c == 'Q' || c == 'E' || c == 'T' || c == ' ' || c == '\n') << c;
  // Too few answers to judge and too few sends: the message names both ways in.
  fs::remove_all(fs::path(db_).parent_path());
  RecordDrill(Answers("Q", 4, 2000, false));
  const Output few = Text({"weak"});
  EXPECT_EQ(few.Status, kTextFailedStatus);
  EXPECT_EQ(few.Err, "kivo: " + std::string(practice::kTooFewSends) + "\n");
}

// Every kind at the bounds of its options prints one line of whole words
// from the default settings' character set: the count exact, a Koch lesson
// only its characters, half a minute and an hour in proportion.
TEST_F(TextCommandTest, EveryKindAtItsBounds) {
  const struct {
    std::vector<std::string> Args;
    size_t MinWords, MaxWords;
    const char* Characters;  // nullptr: any the default set sends
  } cases[] = {
      {{"koch", "--lesson", "1", "--minutes", "0.5"}, 4, 12, "KM"},
      {{"koch", "--lesson", "1", "--minutes", "60", "--groups", "random"}, 800, 2000, "KM"},
      {{"koch", "--lesson", "40", "--minutes", "0.5", "--groups", "random"}, 4, 20, nullptr},
      {{"koch", "--lesson", "40", "--minutes", "60"}, 600, 1100, nullptr},
      {{"callsigns", "--count", "1"}, 1, 1, nullptr},
      {{"callsigns", "--count", "500"}, 500, 500, nullptr},
      {{"words", "--count", "1"}, 1, 1, nullptr},
      {{"words", "--count", "500"}, 500, 500, nullptr},
      {{"abbreviations", "--count", "1"}, 1, 1, nullptr},
      {{"abbreviations", "--count", "500"}, 500, 500, nullptr},
      {{"qso", "--style", "contest"}, 10, 400, nullptr},
      {{"qso", "--style", "ragchew"}, 30, 400, nullptr},
  };
  const std::string plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?/=+-";
  for (const auto& c : cases) {
    for (const char* seed : {"0", "1", "18446744073709551615"}) {
      std::vector<std::string> args = c.Args;
      args.insert(args.end(), {"--seed", seed});
      SCOPED_TRACE(::testing::PrintToString(args));
      const Output o = Text(args);
      ASSERT_EQ(o.Status, 0) << o.Err;
      EXPECT_EQ(o.Err, "");
      ASSERT_GE(o.Out.size(), 2u);
      EXPECT_EQ(o.Out.find('\n'), o.Out.size() - 1);
      EXPECT_EQ(o.Out.find("  "), std::string::npos);
      EXPECT_NE(o.Out.front(), ' ');
      EXPECT_NE(o.Out[o.Out.size() - 2], ' ');
      const std::string allowed = std::string(c.Characters ? c.Characters : plain.c_str()) + " \n";
      EXPECT_EQ(o.Out.find_first_not_of(allowed), std::string::npos) << o.Out;
      std::istringstream in(o.Out);
      const std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
      EXPECT_GE(words.size(), c.MinWords);
      EXPECT_LE(words.size(), c.MaxWords);
    }
  }
}

// A history that copy practice wrote with prosigns on ("<BT>") and the drill
// with "=" is one weak character; with prosigns off (the default settings)
// it is drawn as "=".
TEST_F(TextCommandTest, WeakTakesSpellingsThatSoundTheSameAsOne) {
  RecordCopy("qso", {{"<BT>", 1}, {"E", 9}}, 9);
  RecordDrill(Answers("=", 3, 600, false));
  const Output o = Text({"weak", "--minutes", "0.5", "--seed", "4"});
  ASSERT_EQ(o.Status, 0) << o.Err;
  EXPECT_NE(o.Out.find('='), std::string::npos) << o.Out;
  EXPECT_EQ(o.Out.find_first_not_of("=E \n"), std::string::npos) << o.Out;
}

}  // namespace
}  // namespace kivo::app::cli
