#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_words.h"
#include "app/cli/export_command.h"
#include "app/cli/version.h"
#include "app/dialogs/timing_validation.h"

namespace kivo::app::cli {
namespace {

using Action = CommandLine::Action;

struct TopCase {
  std::vector<std::string> Args;
  Action Outcome;
  int Status;
  std::optional<std::string> File;
  std::string Err;  // the whole standard-error text
};

TEST(CommandLineTest, TopLevelTable) {
  const std::vector<TopCase> cases = {
      {{}, Action::kRunScreen, 0, std::nullopt, ""},
      {{"book.txt"}, Action::kRunScreen, 0, "book.txt", ""},
      {{"./export"}, Action::kRunScreen, 0, "./export", ""},
      {{"--version"}, Action::kExit, 0, std::nullopt, ""},
      {{"--help"}, Action::kExit, 0, std::nullopt, ""},
      {{"-h"}, Action::kExit, 0, std::nullopt, ""},
      {{"--bogus"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: The following argument was not expected: --bogus\n"},
      {{"a.txt", "b.txt"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: The following argument was not expected: b.txt\n"},
      {{"export"}, Action::kExit, 2, std::nullopt, "kivo: FILE is required\n"},
      // A word that names no file and no command is a mistyped command.
      {{"histroy"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: unknown command \"histroy\" (did you mean \"history\"?)\n"},
      {{"exprot", "book.txt"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: unknown command \"exprot\" (did you mean \"export\"?)\n"},
      {{"help"}, Action::kExit, 0, std::nullopt, ""},
      {{"help", "export"}, Action::kExit, 0, std::nullopt, ""},
      {{"help", "bogus"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: help: unknown command \"bogus\" (did you mean \"text\"?)\n"},
      {{"help", "text", "koch"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: help takes one COMMAND at most\n"},
      {{"text", "bogus"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: text: unknown kind \"bogus\" (did you mean \"words\"?); the kinds are koch, weak, "
       "callsigns, qso, words, abbreviations\n"},
      {{"text", "wrods", "--count", "3"},
       Action::kExit,
       2,
       std::nullopt,
       "kivo: text: unknown kind \"wrods\" (did you mean \"words\"?); the kinds are koch, weak, "
       "callsigns, qso, words, abbreviations\n"},
  };
  for (const TopCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const CommandLine line = ParseCommandLine(c.Args, Subcommands());
    EXPECT_EQ(line.Outcome, c.Outcome);
    EXPECT_EQ(line.ExitStatus, c.Status);
    EXPECT_EQ(line.FileToLoad, c.File);
    EXPECT_EQ(line.Err, c.Err);
  }
}

// A single word that names an existing file opens it, as any file name does.
TEST(CommandLineTest, AWordThatNamesAFileIsTheFile) {
  const std::string name = "kivo_command_line_test_notes";
  std::ofstream(name) << "cq";
  const CommandLine line = ParseCommandLine({name}, Subcommands());
  std::filesystem::remove(name);
  EXPECT_EQ(line.Outcome, Action::kRunScreen);
  EXPECT_EQ(line.FileToLoad, name);
}

TEST(CommandLineTest, HelpCommandGivesTheHelpTexts) {
  EXPECT_EQ(ParseCommandLine({"help"}, Subcommands()).Out,
            ParseCommandLine({"--help"}, Subcommands()).Out);
  EXPECT_EQ(ParseCommandLine({"help", "export"}, Subcommands()).Out,
            ParseCommandLine({"export", "--help"}, Subcommands()).Out);
  EXPECT_NE(ParseCommandLine({"--help"}, Subcommands()).Out.find("help"), std::string::npos);
}

TEST(EditDistanceTest, Table) {
  struct Case {
    const char* A;
    const char* B;
    size_t Distance;
  } cases[] = {
      {"", "", 0},           {"abc", "abc", 0}, {"histroy", "history", 1}, {"expor", "export", 1},
      {"bogus", "words", 3}, {"", "text", 4},   {"ca", "abc", 3}};
  for (const Case& c : cases) EXPECT_EQ(EditDistance(c.A, c.B), c.Distance) << c.A << " " << c.B;
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
  const CommandLine line = ParseCommandLine({"--version"}, Subcommands());
  EXPECT_EQ(line.Out, std::string("kivo ") + KIVO_VERSION + "\n");
  EXPECT_EQ(VersionText(), std::string("kivo ") + KIVO_VERSION);
}

TEST(CommandLineTest, HelpListsTheCommandsAndOptions) {
  const std::string top = ParseCommandLine({"--help"}, Subcommands()).Out;
  for (const char* want : {"Usage: kivo", "--version", "--help", "FILE", "export"}) {
    EXPECT_NE(top.find(want), std::string::npos) << want << "\n" << top;
  }
  const std::string sub = ParseCommandLine({"export", "--help"}, Subcommands()).Out;
  for (const char* want :
       {"Usage: kivo export", "--out", "--prefix", "--minutes", "--format", "--quality", "--jobs",
        "--settings", "--wpm", "--effective", "--mode", "--tone", "--iwr", "--no-iwr", "--title",
        "--artist", "--album", "--chapter"}) {
    EXPECT_NE(sub.find(want), std::string::npos) << want << "\n" << sub;
  }
}

// A registered subcommand runs through Run(), with what it parsed.
TEST(CommandLineTest, ASubcommandIsOneRegistration) {
  std::string seen;
  Subcommand hello{"hello", "Says hello", [&seen](CLI::App& command) -> std::function<int()> {
                     auto name = std::make_shared<std::string>();
                     command.add_option("NAME", *name)->required();
                     return [name, &seen] {
                       seen = *name;
                       return 7;
                     };
                   }};
  const CommandLine line = ParseCommandLine({"hello", "world"}, {hello});
  ASSERT_EQ(line.Outcome, Action::kRunSubcommand);
  EXPECT_EQ(line.Run(), 7);
  EXPECT_EQ(seen, "world");
}

// The export's options, parsed into the request (nothing runs).
struct ExportParse {
  CommandLine Line;
  std::optional<ExportRequest> Request;
};
ExportParse ParseExport(const std::vector<std::string>& args) {
  auto captured = std::make_shared<std::optional<ExportRequest>>();
  Subcommand sub = ExportSubcommand([captured](const ExportRequest& r) {
    *captured = r;
    return 0;
  });
  std::vector<std::string> all = {"export"};
  all.insert(all.end(), args.begin(), args.end());
  ExportParse result{ParseCommandLine(all, {sub}), std::nullopt};
  if (result.Line.Outcome == Action::kRunSubcommand) {
    result.Line.Run();
    result.Request = *captured;
  }
  return result;
}

TEST(ExportOptionsTest, Defaults) {
  const ExportParse p = ParseExport({"book.txt"});
  ASSERT_TRUE(p.Request);
  const ExportRequest& r = *p.Request;
  EXPECT_EQ(r.Input, "book.txt");
  EXPECT_EQ(r.OutDir, ".");
  EXPECT_EQ(r.Prefix, std::nullopt);
  EXPECT_EQ(r.Minutes, 10);
  EXPECT_EQ(r.Options.Format, morse::AudioFileFormat::Wav);
  EXPECT_EQ(r.Options.Quality, 0.5);
  EXPECT_EQ(r.Options.Jobs, DefaultJobs());
  EXPECT_GE(DefaultJobs(), 1);
  EXPECT_EQ(r.SettingsFile, std::nullopt);
  EXPECT_FALSE(r.Wpm || r.Effective || r.Mode || r.Tone || r.IWR);
}

TEST(ExportOptionsTest, EveryOptionIsRead) {
  const ExportParse p =
      ParseExport({"-",  "-o",         "out dir",    "--prefix",  "cw",   "--minutes",
                   "60", "--format",   "opus",       "--quality", "0.25", "--jobs",
                   "3",  "--settings", "s.json",     "--wpm",     "25.5", "--effective",
                   "12", "--mode",     "wordsworth", "--tone",    "700",  "--no-iwr"});
  ASSERT_TRUE(p.Request) << p.Line.Err;
  const ExportRequest& r = *p.Request;
  EXPECT_EQ(r.Input, "-");
  EXPECT_EQ(r.OutDir, "out dir");
  EXPECT_EQ(r.Prefix, "cw");
  EXPECT_EQ(r.Minutes, 60);
  EXPECT_EQ(r.Options.Format, morse::AudioFileFormat::Opus);
  EXPECT_EQ(r.Options.Quality, 0.25);
  EXPECT_EQ(r.Options.Jobs, 3);
  EXPECT_EQ(r.SettingsFile, "s.json");
  EXPECT_EQ(r.Wpm, 25.5);
  EXPECT_EQ(r.Effective, 12);
  EXPECT_EQ(r.Mode, kModeWordsworth);
  EXPECT_EQ(r.Tone, 700);
  EXPECT_EQ(r.IWR, false);
}

TEST(ExportOptionsTest, NamedValuesTable) {
  const std::vector<std::pair<std::string, morse::AudioFileFormat>> formats = {
      {"wav", morse::AudioFileFormat::Wav}, {"flac", morse::AudioFileFormat::Flac},
      {"ogg", morse::AudioFileFormat::Ogg}, {"opus", morse::AudioFileFormat::Opus},
      {"mp3", morse::AudioFileFormat::Mp3},
  };
  for (const auto& [name, format] : formats) {
    const ExportParse p = ParseExport({"b", "--format", name});
    ASSERT_TRUE(p.Request) << name;
    EXPECT_EQ(p.Request->Options.Format, format);
    EXPECT_EQ(morse::AudioFileExtension(format), name);
  }
  const std::vector<std::pair<std::string, int>> modes = {
      {"standard", kModeStandard},
      {"farnsworth", kModeFarnsworth},
      {"wordsworth", kModeWordsworth},
  };
  for (const auto& [name, mode] : modes) {
    const ExportParse p = ParseExport({"b", "--mode", name});
    ASSERT_TRUE(p.Request) << name;
    EXPECT_EQ(p.Request->Mode, mode);
  }
  // The ends of each range are accepted (a refused value leaves no request).
  const ExportParse iwr = ParseExport({"b", "--iwr"});
  ASSERT_TRUE(iwr.Request) << iwr.Line.Err;
  EXPECT_EQ(iwr.Request->IWR, true);
  for (const int64_t minutes : {1, 60}) {
    const ExportParse p = ParseExport({"b", "--minutes", std::to_string(minutes)});
    ASSERT_TRUE(p.Request) << minutes << ": " << p.Line.Err;
    EXPECT_EQ(p.Request->Minutes, minutes);
  }
  for (const char* quality : {"0", "1"}) {
    const ExportParse p = ParseExport({"b", "--quality", quality});
    ASSERT_TRUE(p.Request) << quality << ": " << p.Line.Err;
    EXPECT_EQ(p.Request->Options.Quality, std::stod(quality));
  }
}

TEST(ExportOptionsTest, BookOptions) {
  const ExportParse p = ParseExport(
      {"b", "--title", "Müller", "--artist", "DL1ABC", "--album", "Book", "--chapter", "* * *"});
  ASSERT_TRUE(p.Request) << p.Line.Err;
  EXPECT_EQ(p.Request->Options.Tags.Title, "Müller");
  EXPECT_EQ(p.Request->Options.Tags.Artist, "DL1ABC");
  EXPECT_EQ(p.Request->Options.Tags.Album, "Book");
  EXPECT_EQ(p.Request->ChapterMark, "* * *");
  const ExportParse plain = ParseExport({"b"});
  ASSERT_TRUE(plain.Request) << plain.Line.Err;
  EXPECT_EQ(plain.Request->Options.Tags.Artist, "KIVO");
  EXPECT_FALSE(plain.Request->ChapterMark.has_value());
}

// Every help text fits 80 columns, ends with examples and shows no parser
// internals (types, ranges, flag defaults, REQUIRED).
TEST(CommandLineTest, HelpFitsEightyColumnsWithExamples) {
  const std::vector<std::vector<std::string>> helps = {{"--help"},
                                                       {"export", "--help"},
                                                       {"text", "--help"},
                                                       {"history", "--help"},
                                                       {"text", "koch", "--help"}};
  for (const auto& args : helps) {
    const std::string text = ParseCommandLine(args, Subcommands()).Out;
    SCOPED_TRACE(args.front() + " " + args[args.size() - 1]);
    EXPECT_NE(text.find("\nEXAMPLES\n"), std::string::npos) << text;
    for (const char* internal : {":INT", ":REAL", "in [", "{false}", "REQUIRED", ":{"}) {
      EXPECT_EQ(text.find(internal), std::string::npos) << internal << "\n" << text;
    }
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
      start = end + 1;
    }
  }
}

// Each usage error: status 2 and one line that names the bad option (the
// whole-number options: number_options_test.cc).
TEST(ExportOptionsTest, UsageErrorsTable) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "kivo: FILE is required\n"},
      {{"b", "--prefix", ""}, "kivo: --prefix: the prefix must not be empty\n"},
      {{"b", "--prefix", "  "}, "kivo: --prefix: the prefix must not be empty\n"},
      {{"b", "--prefix", "a/b"},
       "kivo: --prefix: Value a/b must not contain /: the prefix names files, not folders\n"},
      {{"b", "--format", "aac"}, "kivo: --format: aac not in {wav,flac,ogg,opus,mp3}\n"},
      {{"b", "--quality", "1.5"}, "kivo: --quality: Value 1.5 not in range 0 to 1\n"},
      {{"b", "--quality", "nan"}, "kivo: --quality: Value nan is not a number\n"},
      {{"b", "--wpm", "9"}, "kivo: --wpm: Value 9 not in range 10 to 250\n"},
      {{"b", "--wpm", "inf"}, "kivo: --wpm: Value inf is not a number\n"},
      {{"b", "--effective", "250"}, "kivo: --effective: Value 250 not in range 5 to 249\n"},
      {{"b", "--mode", "fast"}, "kivo: --mode: fast not in {standard,farnsworth,wordsworth}\n"},
      {{"b", "--out"}, "kivo: --out: 1 required DIR missing\n"},
      {{"b", "--colour"}, "kivo: The following argument was not expected: --colour\n"},
  };
  for (const auto& [args, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ExportParse p = ParseExport(args);
    EXPECT_EQ(p.Line.Outcome, Action::kExit);
    EXPECT_EQ(p.Line.ExitStatus, kUsageStatus);
    EXPECT_EQ(p.Line.Err, err);
    EXPECT_FALSE(p.Request);
  }
}

}  // namespace
}  // namespace kivo::app::cli
