#include "morse/batch_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/utf8.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "morse/playlist.h"
#include "morse/resolve_path.h"
#include "morse/timing.h"
#include "morse/wav_render.h"
#include "tests/testing/standard_settings.h"

namespace kivo::morse {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

using kivo::testing::Standard20;

// One chunk's playlist from the live settings, code tables and word list,
// with a generator seeded from the clock: what the export builds per file.
std::vector<PlayContext> buildPlaylistFromWords(const std::vector<std::string>& words) {
  PlaylistRandom rng = NewPlaylistRandom();
  return BuildExportPlaylist(
      words, config::CurrentSettings(), *LiveCodeTables(),
      [](const std::string& form) { return isIWRMatch(form); }, rng);
}

// "A B C ..." with n distinct words (letters, then letter pairs).
std::string Words(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) text += ' ';
    text += static_cast<char>('A' + i % 26);
    if (i >= 26) text += static_cast<char>('A' + i / 26 % 26);
  }
  return text;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BatchExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PublishCodeTables(BuildCodeTables(false, false, true, false, "", ""));
    config::ReplaceSettings(Standard20());
    dir_ = fs::temp_directory_path() /
           ("kivo_export_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  ExportResult Run(const std::string& text, int64_t per_file, int64_t max_files) {
    return ExportWAVBatch(text, dir_.string(), "kivo_book", per_file, max_files);
  }

  std::string PathOf(const std::string& name) { return (dir_ / name).string(); }

  // The bytes the renderer makes of `words` with the settings of one file.
  static std::vector<uint8_t> Expected(const std::string& words,
                                       const config::UserSettings& settings) {
    std::vector<PlayContext> playlist;
    for (const std::string& w : utf8::Fields(words)) playlist.push_back({w, false, false});
    WAVBytes bytes;
    EXPECT_TRUE(RenderWAV(playlist, kExportSampleRate, settings, *LiveCodeTables(), &bytes).ok());
    return {bytes.Data.get(), bytes.Data.get() + bytes.Size};
  }

  fs::path dir_;
};

TEST(ExportChunkSizeTest, TakesAShortRestIntoTheLastFile) {
  struct Case {
    size_t Remaining, PerFile, Want;
  } cases[] = {
      {21, 10, 10}, {11, 10, 11}, {12, 10, 10}, {2, 10, 2}, {100, 10, 10},
      {10, 10, 10}, {5, 1, 1},    {1, 1, 1},    {3, 2, 2},  {219, 200, 219},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportChunkSize(c.Remaining, c.PerFile), c.Want)
        << c.Remaining << " left at " << c.PerFile;
  }
}

TEST(ExportFileSettingsTest, GraduatingSpeedRunsAcrossTheSeries) {
  config::UserSettings base = Standard20();
  base.EffectiveSpeed = 10;
  base.EndSpeed = 30;
  struct Case {
    size_t Total, Consumed, Chunk;
    double Character, Effective, IWR, End;
  } cases[] = {
      {21, 0, 10, 20, 10, 40, 24.5},
      {21, 10, 11, 25, 12.5, 50, 30},
      {1, 0, 1, 20, 10, 40, 20},
  };
  for (const Case& c : cases) {
    config::UserSettings s = ExportFileSettings(base, c.Total, c.Consumed, c.Chunk);
    EXPECT_DOUBLE_EQ(s.CharacterSpeed, c.Character);
    EXPECT_DOUBLE_EQ(s.EffectiveSpeed, c.Effective);
    EXPECT_DOUBLE_EQ(s.IWRSpeed, c.IWR);
    EXPECT_DOUBLE_EQ(s.EndSpeed, c.End);
  }
  // An end speed at or below the character speed changes nothing.
  base.EndSpeed = 0;
  EXPECT_EQ(ExportFileSettings(base, 21, 10, 11), base);
}

// A file of the series starts at exactly the speed a session of the whole
// text plays that word at: one ramp, to the last bit.
TEST(ExportFileSettingsTest, EachFileStartsAtTheSessionsSpeedOfItsFirstWord) {
  config::UserSettings base = Standard20();
  base.CharacterSpeed = 5;
  base.EndSpeed = 8;
  for (size_t word = 0; word < 50; ++word) {
    config::UserSettings session = base;
    ApplyGraduatingSpeed(session, word, 50);
    const config::UserSettings file = ExportFileSettings(base, 50, word, 1);
    EXPECT_EQ(file.CharacterSpeed, session.CharacterSpeed) << "word " << word;
    EXPECT_EQ(file.EndSpeed, session.CharacterSpeed) << "word " << word;
  }
}

TEST_F(BatchExportTest, ChunksTheWordsIntoNamedFiles) {
  struct Case {
    size_t Words;
    int64_t PerFile, MaxFiles;
    std::vector<std::string> Chunks;  // the words of each file
  } cases[] = {
      {21, 10, 100, {Words(21).substr(0, 19), Words(21).substr(20)}},
      {22, 10, 100, {Words(10), Words(20).substr(20), Words(22).substr(40)}},
      {11, 10, 100, {Words(11)}},
      {100, 10, 3, {Words(10), Words(20).substr(20), Words(30).substr(40)}},
      {7, 0, 100, {Words(7)}},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ExportResult result = Run(Words(c.Words), c.PerFile, c.MaxFiles);
    ASSERT_TRUE(result.Error.ok()) << result.Error.message();
    ASSERT_EQ(result.Paths.size(), c.Chunks.size()) << c.Words << " words";
    for (size_t i = 0; i < c.Chunks.size(); ++i) {
      EXPECT_EQ(result.Paths[i], PathOf("kivo_book_S20_" + std::to_string(i + 1) + ".wav"));
      EXPECT_EQ(ReadFile(result.Paths[i]), Expected(c.Chunks[i], Standard20()))
          << c.Words << " words, file " << i + 1;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(c.Chunks.size()));
  }
}

// The speed label follows the file's own settings, whatever mode the live
// settings are in (an export from explicit inputs).
TEST_F(BatchExportTest, FileNamesFollowTheFilesSettingsNotTheLiveOnes) {
  struct Case {
    bool Farnsworth, Wordsworth;
    double C, E;
    const char* Name;
  } cases[] = {
      {false, false, 22, 10, "p_S22_3.mp3"},
      {true, false, 20.94, 13.05, "p_F20.9_13.1_3.mp3"},
      {false, true, 25, 15, "p_W25_15_3.mp3"},
  };
  for (const bool live_farnsworth : {false, true}) {
    config::UserSettings live = Standard20();
    live.UseStandard = !live_farnsworth;
    live.UseFarnsworth = live_farnsworth;
    config::ReplaceSettings(live);
    for (const Case& c : cases) {
      config::UserSettings s = Standard20();
      s.UseStandard = !c.Farnsworth && !c.Wordsworth;
      s.UseFarnsworth = c.Farnsworth;
      s.UseWordsworth = c.Wordsworth;
      s.CharacterSpeed = c.C;
      s.EffectiveSpeed = c.E;
      EXPECT_EQ(ExportFileName("p", s, 3, AudioFileFormat::Mp3), c.Name) << live_farnsworth;
    }
  }
}

// The reporting entry point gives each file's final path and its length
// from the rendered samples, in order, with the count so far.
TEST_F(BatchExportTest, ReportsEachFilesPathAndAudioSeconds) {
  const ExportInputs inputs{Standard20(), LiveCodeTables(), nullptr};
  std::vector<ExportedFile> reports;
  const ExportResult result = ExportBatchReporting(
      inputs, Words(22), dir_.string(), "kivo_book", 10, 100, {AudioFileFormat::Wav, 0.5, 2, false, {}},
      [&](const ExportedFile& f) { reports.push_back(f); });
  ASSERT_TRUE(result.Error.ok()) << result.Error.message();
  ASSERT_EQ(reports.size(), result.Paths.size());
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].FilesWritten, int64_t(i + 1));
    EXPECT_EQ(reports[i].Path, result.Paths[i]);
    const double from_size =
        double(fs::file_size(result.Paths[i]) - kWavHeaderSize) / (2.0 * double(kExportSampleRate));
    EXPECT_DOUBLE_EQ(reports[i].AudioSeconds, from_size);
  }
}

TEST_F(BatchExportTest, EachFileStartsAtTheSpeedTheTextHasReached) {
  config::UpdateSettings([](config::UserSettings& s) { s.EndSpeed = 30; });
  const config::UserSettings before = config::CurrentSettings();
  ExportResult result = Run(Words(21), 10, 100);
  ASSERT_TRUE(result.Error.ok());
  ASSERT_THAT(result.Paths,
              ElementsAre(PathOf("kivo_book_S20_1.wav"), PathOf("kivo_book_S25_2.wav")));
  config::UserSettings first = before, second = before;
  first.EndSpeed = 24.5;
  second.CharacterSpeed = 25;
  second.EffectiveSpeed = 25;
  second.IWRSpeed = 50;
  EXPECT_EQ(ReadFile(result.Paths[0]), Expected(Words(21).substr(0, 19), first));
  EXPECT_EQ(ReadFile(result.Paths[1]), Expected(Words(21).substr(20), second));
  EXPECT_EQ(config::CurrentSettings(), before);
}

TEST_F(BatchExportTest, NeverWritesTheLiveSettings) {
  config::UpdateSettings([](config::UserSettings& s) { s.EndSpeed = 40; });
  const config::UserSettings before = config::CurrentSettings();
  std::atomic<bool> done{false};
  std::atomic<int> changed{0};
  std::thread watcher([&] {
    while (!done.load()) {
      if (!(config::CurrentSettings() == before)) changed.fetch_add(1);
    }
  });
  ExportResult result = Run(Words(60), 5, 100);
  done.store(true);
  watcher.join();
  EXPECT_TRUE(result.Error.ok());
  EXPECT_EQ(result.Paths.size(), 12u);
  EXPECT_EQ(changed.load(), 0);
}

TEST_F(BatchExportTest, EmptyChunksUseNoFileNumber) {
  // Two words per file: "$ $" has nothing sendable, then "A B", then "C".
  ExportResult result = Run("$ $ A B C", 2, 100);
  ASSERT_TRUE(result.Error.ok());
  ASSERT_THAT(result.Paths,
              ElementsAre(PathOf("kivo_book_S20_1.wav"), PathOf("kivo_book_S20_2.wav")));
  EXPECT_EQ(ReadFile(result.Paths[0]), Expected("A B", Standard20()));
  EXPECT_EQ(ReadFile(result.Paths[1]), Expected("C", Standard20()));
  // Only written files count toward the maximum.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  EXPECT_THAT(Run("$ $ A B C", 2, 1).Paths, ElementsAre(PathOf("kivo_book_S20_1.wav")));
}

TEST_F(BatchExportTest, RandomOrderShufflesTheWords) {
  config::UpdateSettings([](config::UserSettings& s) { s.RandomOrder = true; });
  ExportResult result = Run(Words(20), 0, 100);
  ASSERT_EQ(result.Paths.size(), 1u);
  std::vector<uint8_t> got = ReadFile(result.Paths[0]);
  std::vector<uint8_t> ordered = Expected(Words(20), Standard20());
  EXPECT_EQ(got.size(), ordered.size());
  EXPECT_NE(got, ordered);
}

TEST_F(BatchExportTest, Errors) {
  EXPECT_EQ(Run("  \n ", 10, 100).Error.message(), "no text to export");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);

  // The second file cannot be written: the first stays and is named.
  fs::create_directory(dir_ / "kivo_book_S20_2.wav");
  ExportResult result = Run(Words(30), 10, 100);
  EXPECT_FALSE(result.Error.ok());
  EXPECT_THAT(result.Paths, ElementsAre(PathOf("kivo_book_S20_1.wav")));
  EXPECT_TRUE(fs::exists(PathOf("kivo_book_S20_1.wav")));
  EXPECT_FALSE(fs::exists(PathOf("kivo_book_S20_3.wav")));
}

TEST_F(BatchExportTest, InvalidTimingModeIsAnError) {
  config::UpdateSettings([](config::UserSettings& s) {
    s.UseWordsworth = true;
    s.EndSpeed = 30;
  });
  const config::UserSettings before = config::CurrentSettings();
  ExportResult result;
  EXPECT_NO_THROW(result = Run(Words(5), 10, 100));
  EXPECT_EQ(result.Error.message(),
            "FATAL: Invalid timing configuration. Exactly one mode must be true. Current state -> "
            "Farnsworth: false, Wordsworth: true, Standard: true");
  EXPECT_THAT(result.Paths, IsEmpty());
  EXPECT_EQ(config::CurrentSettings(), before);
}

TEST_F(BatchExportTest, PathsGoThroughResolvePath) {
  setenv("KIVO_EXPORT_TEST_DIR", dir_.c_str(), 1);
  ExportResult result = ExportWAVBatch("A", "$KIVO_EXPORT_TEST_DIR//sub/..", "p", 10, 1);
  unsetenv("KIVO_EXPORT_TEST_DIR");
  ASSERT_TRUE(result.Error.ok()) << result.Error.message();
  EXPECT_THAT(result.Paths, ElementsAre(ResolvePath(PathOf("p_S20_1.wav"))));
  EXPECT_TRUE(fs::exists(PathOf("p_S20_1.wav")));
}

// An expansion that swallows the number ("$X_S20_1" is one variable name)
// would make every file overwrite the last: nothing is written.
TEST_F(BatchExportTest, NamesThatWouldCollideAreRefusedBeforeWriting) {
  unsetenv("KIVO_UNSET_S20_1");
  unsetenv("KIVO_UNSET_S20_2");
  ExportResult result = ExportWAVBatch(Words(30), dir_.string(), "book$KIVO_UNSET", 10, 100);
  EXPECT_EQ(result.Error.message(),
            "file names would collide: " + PathOf("book.wav") + " would be written more than once");
  EXPECT_THAT(result.Paths, IsEmpty());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

TEST_F(BatchExportTest, LiteralNamesAreNotExpanded) {
  setenv("KIVO_EXPORT_TEST_DIR", dir_.c_str(), 1);
  ExportOptions options;
  options.LiteralNames = true;
  ExportResult result = ExportBatch(LiveExportInputs(), Words(20), dir_.string(),
                                    "p$KIVO_EXPORT_TEST_DIR", 10, 100, options);
  unsetenv("KIVO_EXPORT_TEST_DIR");
  ASSERT_TRUE(result.Error.ok()) << result.Error.message();
  EXPECT_THAT(result.Paths, ElementsAre(PathOf("p$KIVO_EXPORT_TEST_DIR_S20_1.wav"),
                                        PathOf("p$KIVO_EXPORT_TEST_DIR_S20_2.wav")));
}

// A killed export leaves its temporary files; the next export of the same
// prefix into the folder removes those whose process is gone (or that are
// older than a minute), and leaves a running export's and other prefixes'.
TEST_F(BatchExportTest, StaleTemporariesOfThePrefixAreRemoved) {
  const std::string gone = ".kivo_book_S20_7.wav.2147483646.3.tmp";
  const std::string old = ".kivo_book_F25_10_1.wav.2.9.tmp";
  const std::string running = ".kivo_book_S20_1.wav." + std::to_string(getppid()) + ".1.tmp";
  const std::string other = ".other_S20_1.wav.2147483646.1.tmp";
  for (const std::string& name : {gone, old, running, other}) {
    std::ofstream(dir_ / name) << "partial";
  }
  fs::last_write_time(dir_ / old, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  ASSERT_TRUE(Run("A B", 10, 100).Error.ok());
  EXPECT_FALSE(fs::exists(dir_ / gone));
  EXPECT_FALSE(fs::exists(dir_ / old));
  EXPECT_TRUE(fs::exists(dir_ / running));
  EXPECT_TRUE(fs::exists(dir_ / other));
}

TEST_F(BatchExportTest, BuildPlaylistFromWordsUsesTheLiveWordList) {
  const fs::path old = fs::current_path();
  fs::current_path(dir_);
  std::ofstream("kivoIWR.txt") << "the\n";
  IWRManager manager;
  ASSERT_TRUE(manager.LoadIWRFile().ok());
  manager.IWREnabled.store(true);
  ActiveIWRManager.store(&manager);
  fs::current_path(old);

  config::UpdateSettings([](config::UserSettings& s) {
    s.WordBuilder = true;
    s.IWREnabled = true;
    s.RandomWords = true;
  });
  std::vector<PlayContext> got = buildPlaylistFromWords({"THE", "$"});
  config::UpdateSettings([](config::UserSettings& s) { s.WordBuilder = false; });
  std::vector<PlayContext> plain = buildPlaylistFromWords({"THE"});
  ActiveIWRManager.store(nullptr);

  std::vector<std::tuple<std::string, bool, bool>> entries;
  for (const PlayContext& e : got) entries.emplace_back(e.Word, e.IsIWR, e.HideText);
  using E = std::tuple<std::string, bool, bool>;
  EXPECT_THAT(entries, ElementsAre(E{"T", false, true}, E{"TH", false, true},
                                   E{"THE", false, false}, E{"THE", true, true}));
  ASSERT_EQ(plain.size(), 1u);  // random words alone: shuffled, never marked
  EXPECT_FALSE(plain[0].IsIWR);
}

}  // namespace
}  // namespace kivo::morse
