#include "app/export/wave_estimate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kivo::app {
namespace {

TEST(WaveEstimateTest, Arithmetic) {
  struct Case {
    int64_t Words, Bytes;
    const char* Minutes;
    const char* Files;
    int64_t WantM, WantP, WantF, WantCount;
  };
  const Case cases[] = {
      // 600 bytes, 100 words, 10 minutes: P = 100 / 300 × 600 = 200, F = 1.
      {100, 600, "10", "", 10, 200, 1, 1},
      // Typing 1 into Minutes/File: P = 20, F = 6.
      {100, 600, "1", "", 1, 20, 6, 6},
      // An emptied or unusable minutes field counts as 10.
      {100, 600, "", "", 10, 200, 1, 1},
      {100, 600, "-3", "", 10, 200, 1, 1},
      {100, 600, "0", "", 10, 200, 1, 1},  // reachable with Backspace and Delete
      // A positive file count wins over F; zero, negative, "-" do not.
      {100, 600, "1", "3", 1, 20, 6, 3},
      {100, 600, "1", "0", 1, 20, 6, 6},
      {100, 600, "1", "-", 1, 20, 6, 6},
      {100, 600, "1", "-2", 1, 20, 6, 6},
      // Texts under two bytes: P = W.
      {1, 1, "10", "", 10, 1, 2, 2},
      {0, 0, "10", "", 10, 0, 1, 1},
      // Truncation: 7 words in 1000 bytes, 1 minute: 7 × 60 / 500 = 0.84.
      {7, 1000, "1", "", 1, 0, 8, 8},
      // floor(L / 2): 101 bytes count as 50.
      {10, 101, "1", "", 1, 12, 1, 1},
      // A book: 1 000 000 words in 5 MB, 10 minutes per file.
      {1000000, 5000000, "10", "", 10, 240, 4167, 4167},
  };
  for (const Case& c : cases) {
    const WaveEstimate e = EstimateWave(c.Words, c.Bytes, c.Minutes, c.Files);
    const std::string where =
        std::to_string(c.Words) + "/" + std::to_string(c.Bytes) + "/" + c.Minutes + "/" + c.Files;
    EXPECT_EQ(e.Minutes, c.WantM) << where;
    EXPECT_EQ(e.WordsPerFile, c.WantP) << where;
    EXPECT_EQ(e.ProposedFiles, c.WantF) << where;
    EXPECT_EQ(e.FileCount, c.WantCount) << where;
  }
  EXPECT_DOUBLE_EQ(MegabytesPerFile(10), 13230000.0 / 1048576.0);
  EXPECT_DOUBLE_EQ(MegabytesPerFile(1), 1323000.0 / 1048576.0);
}

TEST(WaveEstimateTest, InformationText) {
  EXPECT_EQ(WaveInfoText(EstimateWave(100, 600, "10", "")),
            "\n [yellow]Generating up to 1 files (Max 10 mins each)\n"
            "Maximum Output: ~12.6 MB | (~12.6 MB max per file)[-]\n"
            "[gray]*Note: Actual size will be smaller if your text doesn't fill the block.[-]");
  const std::string six = WaveInfoText(EstimateWave(100, 600, "1", ""));
  EXPECT_NE(six.find("Generating up to 6 files (Max 1 mins each)"), std::string::npos) << six;
  EXPECT_NE(six.find("~7.6 MB | (~1.3 MB max per file)"), std::string::npos) << six;
  const std::string forty = WaveInfoText(EstimateWave(100, 600, "60", "40"));
  EXPECT_NE(forty.find("up to 40 files (Max 60 mins each)"), std::string::npos) << forty;
  EXPECT_NE(forty.find("~3028.1 MB | (~75.7 MB max per file)"), std::string::npos) << forty;
}

TEST(WaveEstimateTest, SizeAndStatusFollowTheFormat) {
  using morse::AudioFileFormat;
  struct Case {
    AudioFileFormat Format;
    int64_t BytesPerMinute;
    const char* Shown;  // 10 minutes, 3 files
    const char* Done;
  };
  const Case cases[] = {
      {AudioFileFormat::Wav, 1323000, "~37.9 MB | (~12.6 MB", kExportDoneStatus},
      {AudioFileFormat::Flac, 291000, "~8.3 MB | (~2.8 MB",
       " [#00FF00]FLAC files generated successfully!"},
      {AudioFileFormat::Ogg, 60000, "~1.7 MB | (~0.6 MB",
       " [#00FF00]Ogg Vorbis files generated successfully!"},
      {AudioFileFormat::Opus, 260000, "~7.4 MB | (~2.5 MB",
       " [#00FF00]Opus files generated successfully!"},
      {AudioFileFormat::Mp3, 240000, "~6.9 MB | (~2.3 MB",
       " [#00FF00]MP3 files generated successfully!"},
  };
  for (const Case& c : cases) {
    const std::string name(morse::AudioFileFormatName(c.Format));
    EXPECT_EQ(BytesPerMinute(c.Format), c.BytesPerMinute) << name;
    const std::string text = WaveInfoText(EstimateWave(100, 600, "10", "3", c.Format));
    EXPECT_NE(text.find(c.Shown), std::string::npos) << text;
    EXPECT_EQ(ExportDoneStatus(c.Format), c.Done);
  }
  EXPECT_EQ(ExportStartedStatus(AudioFileFormat::Wav), kExportStartedStatus);
  EXPECT_EQ(ExportProgressText(1, 2, AudioFileFormat::Mp3),
            " [yellow]Generating MP3 files, please wait... [white]1 of 2 files written");
  EXPECT_EQ(ExportProgressText(1, 2), ExportProgressText(1, 2, AudioFileFormat::Wav));
}

TEST(WaveEstimateTest, InputRules) {
  struct Case {
    const char* Text;
    bool Minutes;
    bool Files;
  };
  const Case cases[] = {
      {"", true, true},
      {"1", true, true},
      {"60", true, true},
      {"10", true, true},
      {"0", false, true},
      {"61", false, true},
      {"a", false, false},
      {"1a", false, false},
      {"-", false, true},
      {"-5", false, true},
      {"+5", true, true},
      {" 5", false, false},
      {"5 ", false, false},
      {"1.5", false, false},
      {"99999999999999999999", false, false},
      {"9223372036854775807", false, true},
      {"-9223372036854775808", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptMinutes(c.Text), c.Minutes) << "'" << c.Text << "'";
    EXPECT_EQ(AcceptFileCount(c.Text), c.Files) << "'" << c.Text << "'";
  }
  EXPECT_EQ(ParseWholeNumber("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseWholeNumber("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("9223372036854775809"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("-9223372036854775809"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("007"), 7);
}

TEST(WaveEstimateTest, WordsAndPrefix) {
  EXPECT_EQ(CountWords(""), 0);
  EXPECT_EQ(CountWords("  \n "), 0);
  EXPECT_EQ(CountWords("CQ CQ  DE\tK1ABC\n"), 4);
  EXPECT_EQ(CountWords("ÄÖ\u00a0X"), 2);  // a no-break space separates too

  EXPECT_EQ(DefaultPrefix(""), "kivo_export");
  EXPECT_EQ(DefaultPrefix("book.txt"), "kivo_book");
  EXPECT_EQ(DefaultPrefix("my.book.txt"), "kivo_my.book");
  EXPECT_EQ(DefaultPrefix("README"), "kivo_README");
}

TEST(WaveEstimateTest, PlannedFilesAndProgress) {
  // The export's own chunking: 21 words at 10 give 10 + 11; 22 give three.
  EXPECT_EQ(PlannedFiles(21, 10, 100), 2);
  EXPECT_EQ(PlannedFiles(22, 10, 100), 3);
  EXPECT_EQ(PlannedFiles(11, 10, 100), 1);
  EXPECT_EQ(PlannedFiles(100, 10, 3), 3);
  EXPECT_EQ(PlannedFiles(100, 0, 5), 1);
  EXPECT_EQ(PlannedFiles(0, 10, 5), 0);
  EXPECT_EQ(ExportProgressText(3, 12),
            " [yellow]Generating WAV files, please wait... [white]3 of 12 files written");
}

}  // namespace
}  // namespace kivo::app
