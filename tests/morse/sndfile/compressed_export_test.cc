// The export in every format, decoded again through libsndfile, and the
// export's file handling: parallel jobs, temporary names, failed writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/utf8.h"
#include "config/settings.h"
#include "morse/batch_export.h"
#include "morse/code_table.h"
#include "morse/playlist.h"
#include "morse/sndfile/audio_file_writer.h"
#include "morse/wav_render.h"
#include "tests/testing/standard_settings.h"

namespace kivo::morse {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

using kivo::testing::Standard20;

ExportInputs Inputs(bool european_chars = false) {
  return {Standard20(),
          std::make_shared<const CodeTables>(
              BuildCodeTables(false, european_chars, true, false, "", "")),
          nullptr};
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A decoded file: its samples (-1..1) and rate, and its tags.
struct Decoded {
  std::vector<float> Samples;
  int Rate = 0;
  std::string Title;
  std::string Track;
  std::string Artist;
  std::string Album;
  std::string Date;
  std::string Comment;
};

Decoded Decode(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  Decoded d;
  if (file == nullptr) {
    ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
    return d;
  }
  EXPECT_EQ(info.channels, 1);
  d.Rate = info.samplerate;
  std::vector<float> block(4096);
  for (sf_count_t n; (n = sf_read_float(file, block.data(), sf_count_t(block.size()))) > 0;) {
    d.Samples.insert(d.Samples.end(), block.begin(), block.begin() + n);
  }
  if (const char* t = sf_get_string(file, SF_STR_TITLE)) d.Title = t;
  if (const char* t = sf_get_string(file, SF_STR_TRACKNUMBER)) d.Track = t;
  if (const char* t = sf_get_string(file, SF_STR_ARTIST)) d.Artist = t;
  if (const char* t = sf_get_string(file, SF_STR_ALBUM)) d.Album = t;
  if (const char* t = sf_get_string(file, SF_STR_DATE)) d.Date = t;
  if (const char* t = sf_get_string(file, SF_STR_COMMENT)) d.Comment = t;
  sf_close(file);
  return d;
}

// `text` as the export renders it at `rate`, as decoded samples.
Decoded Rendered(const std::string& text, int rate) {
  const ExportInputs in = Inputs();
  PlaylistRandom rng(0);
  const std::vector<PlayContext> playlist =
      BuildExportPlaylist(utf8::Fields(text), in.Settings, *in.Tables, nullptr, rng);
  WAVBytes bytes;
  EXPECT_TRUE(RenderWAV(playlist, rate, in.Settings, *in.Tables, &bytes).ok());
  const std::span<const uint8_t> pcm = WAVSamples(bytes);
  Decoded d;
  d.Rate = rate;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    d.Samples.push_back(float(int16_t(uint16_t(pcm[i]) | uint16_t(pcm[i + 1]) << 8)) / 32768.0f);
  }
  return d;
}

// The tones of a decoded file as [start, end) in seconds: 2 ms windows
// whose mean level is above a fifth of the tone's (amplitude 0.5).
struct Span {
  double Start, End;
};
std::vector<Span> Tones(const Decoded& d) {
  const size_t window = size_t(d.Rate) / 500;
  std::vector<Span> tones;
  bool on = false;
  for (size_t w = 0; (w + 1) * window <= d.Samples.size(); ++w) {
    double level = 0;
    for (size_t i = w * window; i < (w + 1) * window; ++i) level += std::fabs(d.Samples[i]);
    const bool loud = level / double(window) > 0.2 * 0.5 * 2 / M_PI;
    const double t = double(w * window) / d.Rate;
    if (loud && !on) tones.push_back({t, t});
    if (loud) tones.back().End = t + double(window) / d.Rate;
    on = loud;
  }
  return tones;
}

std::string FormatName(const ::testing::TestParamInfo<AudioFileFormat>& p) {
  return std::string(AudioFileExtension(p.param));
}

class CompressedExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PublishCodeTables(BuildCodeTables(false, false, true, false, "", ""));
    config::ReplaceSettings(Standard20());
    dir_ = fs::temp_directory_path() /
           ("kivo_sndfile_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  ExportResult Export(const std::string& folder, const std::string& text, int64_t per_file,
                      AudioFileFormat format, int jobs, const ExportProgress& progress = nullptr,
                      const ExportInputs& inputs = Inputs(), double quality = 0.5) {
    fs::create_directories(folder);
    return ExportBatch(inputs, text, folder, "p", per_file, 100, {format, quality, jobs, false, {}},
                       progress);
  }

  // Names in the folder, sorted.
  std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

class EveryCompressedFormat : public CompressedExportTest,
                              public ::testing::WithParamInterface<AudioFileFormat> {};
class EveryCompressedFormatAndQuality
    : public CompressedExportTest,
      public ::testing::WithParamInterface<std::tuple<AudioFileFormat, double>> {
 protected:
  AudioFileFormat GetParam() const { return std::get<0>(TestWithParam::GetParam()); }
  double Quality() const { return std::get<1>(TestWithParam::GetParam()); }
  using TestWithParam = ::testing::WithParamInterface<std::tuple<AudioFileFormat, double>>;
};

// Each format decodes to the samples rendered at its own rate: 11 025 Hz,
// and 48 000 Hz for Opus (rendered so directly, never resampled).
TEST_P(EveryCompressedFormatAndQuality, DecodesToTheDurationOfTheWavWithWholeFirstAndLastTones) {
  const std::string text = "PARIS TEST 5NN EE";
  const ExportResult other =
      Export((dir_ / "other").string(), text, 0, GetParam(), 1, nullptr, Inputs(), Quality());
  ASSERT_TRUE(other.Error.ok()) << other.Error.message();
  ASSERT_EQ(other.Paths.size(), 1u);
  EXPECT_EQ(fs::path(other.Paths[0]).extension(),
            "." + std::string(AudioFileExtension(GetParam())));

  const Decoded w = Rendered(text, GetParam() == AudioFileFormat::Opus ? 48000 : 11025);
  const Decoded d = Decode(other.Paths[0]);
  EXPECT_EQ(d.Rate, w.Rate);
  const double wav_seconds = double(w.Samples.size()) / w.Rate;
  const double decoded_seconds = double(d.Samples.size()) / d.Rate;

  const std::vector<Span> expected = Tones(w);
  const std::vector<Span> got = Tones(d);
  ASSERT_EQ(got.size(), expected.size());
  ASSERT_GT(expected.size(), 10u);
  // MP3 below 32 kbit/s has no room for the encoder's length tag: decoders
  // play its delay and padding too, so the tones come a little later.
  double delay = 0;
  if (GetParam() == AudioFileFormat::Mp3 && Quality() < 0.5) {
    delay = got[0].Start - expected[0].Start;
    EXPECT_GE(delay, 0);
    EXPECT_LE(delay, 0.15);
    EXPECT_GE(decoded_seconds, wav_seconds);
    EXPECT_LE(decoded_seconds, wav_seconds + 0.25);
  } else {
    EXPECT_NEAR(decoded_seconds, wav_seconds, 1.0 / w.Rate);
  }
  for (size_t i : {size_t{0}, expected.size() - 1}) {
    EXPECT_NEAR(got[i].Start - delay, expected[i].Start, 0.0021) << "tone " << i;
    EXPECT_NEAR(got[i].End - delay, expected[i].End, 0.0021) << "tone " << i;
  }
}

TEST_P(EveryCompressedFormat, TagsDefaultToThePrefixAndNumberTheTrackOfTheTotal) {
  const ExportResult r = Export(dir_.string(), "A B C D", 2, GetParam(), 1);
  ASSERT_TRUE(r.Error.ok()) << r.Error.message();
  ASSERT_EQ(r.Paths.size(), 2u);
  const Decoded d = Decode(r.Paths[1]);
  EXPECT_EQ(d.Title, "p 2");
  EXPECT_EQ(d.Track, "2/2");
  EXPECT_EQ(d.Artist, "KIVO");
  EXPECT_EQ(d.Album, "p");
  EXPECT_THAT(d.Date, ::testing::MatchesRegex("20[0-9][0-9]-[01][0-9]-[0-3][0-9]"));
  EXPECT_EQ(d.Comment, "Standard 20 wpm, 600 Hz");
}

class EveryTaggedFormat : public CompressedExportTest,
                                 public ::testing::WithParamInterface<AudioFileFormat> {};

TEST_P(EveryTaggedFormat, GivenTagsAreWrittenInUtf8) {
  ExportOptions options{GetParam(), 0.5, 1, false, {"Übung", "DL1ÄÖ", "Bücher", "2026-12-31"}};
  const ExportResult r = ExportBatch(Inputs(), "A B", dir_.string(), "p", 0, 100, options);
  ASSERT_TRUE(r.Error.ok()) << r.Error.message();
  ASSERT_EQ(r.Paths.size(), 1u);
  const Decoded d = Decode(r.Paths[0]);
  EXPECT_EQ(d.Title, "Übung 1");
  EXPECT_EQ(d.Artist, "DL1ÄÖ");
  EXPECT_EQ(d.Album, "Bücher");
  EXPECT_EQ(d.Date, "2026-12-31");
  EXPECT_EQ(d.Track, "1/1");
}

// One meaning of --quality for every format: 0 the smallest file.
TEST_P(EveryCompressedFormat, QualityZeroGivesTheSmallestFileAndOneTheLargest) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "PARIS CQ TEST 5NN 73 ";
  std::vector<size_t> sizes;
  for (const double quality : {0.0, 0.5, 1.0}) {
    const std::string folder = (dir_ / std::to_string(sizes.size())).string();
    const ExportResult r = Export(folder, text, 0, GetParam(), 1, nullptr, Inputs(), quality);
    ASSERT_TRUE(r.Error.ok()) << r.Error.message();
    ASSERT_EQ(r.Paths.size(), 1u);
    sizes.push_back(fs::file_size(r.Paths[0]));
  }
  EXPECT_LT(sizes[0], sizes[2]) << sizes[0] << " " << sizes[1] << " " << sizes[2];
  EXPECT_LE(sizes[0], sizes[1]);
  EXPECT_LE(sizes[1], sizes[2]);
}

TEST_F(CompressedExportTest, Mp3AtQualityZeroIs16KbitPerSecond) {
  const std::string text = "PARIS PARIS PARIS PARIS";
  const ExportResult r =
      Export(dir_.string(), text, 0, AudioFileFormat::Mp3, 1, nullptr, Inputs(), 0.0);
  ASSERT_TRUE(r.Error.ok()) << r.Error.message();
  const Decoded d = Decode(r.Paths[0]);
  const double seconds = double(d.Samples.size()) / d.Rate;
  const double kbits = double(fs::file_size(r.Paths[0])) * 8 / seconds / 1000;
  EXPECT_NEAR(kbits, 16, 2);
}

TEST_F(CompressedExportTest, Mp3TitleIsUtf8InAnId3v24TagWithNoId3v1Tag) {
  fs::create_directories(dir_);
  const ExportResult r = ExportBatch(Inputs(), "A B", dir_.string(), "M\xC3\xBCller", 0, 100,
                                     {AudioFileFormat::Mp3, 0.5, 1, false, {}});
  ASSERT_TRUE(r.Error.ok()) << r.Error.message();
  ASSERT_EQ(r.Paths.size(), 1u);
  const std::vector<uint8_t> bytes = ReadFile(r.Paths[0]);
  ASSERT_GT(bytes.size(), 128u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ID3\x04");
  EXPECT_NE(std::string(bytes.end() - 128, bytes.end() - 125), "TAG");
  EXPECT_EQ(Decode(r.Paths[0]).Title, "M\xC3\xBCller 1");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, EveryCompressedFormatAndQuality,
    ::testing::Combine(::testing::Values(AudioFileFormat::Flac, AudioFileFormat::Ogg,
                                         AudioFileFormat::Opus, AudioFileFormat::Mp3),
                       ::testing::Values(0.0, 0.5, 1.0)),
    [](const ::testing::TestParamInfo<std::tuple<AudioFileFormat, double>>& p) {
      return std::string(AudioFileExtension(std::get<0>(p.param))) + "_quality" +
             std::to_string(int(std::get<1>(p.param) * 10));
    });

INSTANTIATE_TEST_SUITE_P(Formats, EveryCompressedFormat,
                         ::testing::Values(AudioFileFormat::Flac, AudioFileFormat::Ogg,
                                           AudioFileFormat::Opus, AudioFileFormat::Mp3),
                         FormatName);

INSTANTIATE_TEST_SUITE_P(Formats, EveryTaggedFormat,
                         ::testing::Values(AudioFileFormat::Flac, AudioFileFormat::Ogg,
                                           AudioFileFormat::Opus, AudioFileFormat::Mp3),
                         FormatName);

class EveryFormat : public CompressedExportTest,
                    public ::testing::WithParamInterface<AudioFileFormat> {};

TEST_P(EveryFormat, SeveralJobsWriteTheBytesOfOneJobAndReportInOrder) {
  const std::string text = "CQ CQ DE K1ABC K1ABC PSE K TEST 5NN TU 73 EE";
  std::vector<int64_t> progress1, progress4;
  const ExportResult one = Export((dir_ / "one").string(), text, 2, GetParam(), 1,
                                  [&](int64_t n) { progress1.push_back(n); });
  const ExportResult four = Export((dir_ / "four").string(), text, 2, GetParam(), 4,
                                   [&](int64_t n) { progress4.push_back(n); });
  ASSERT_TRUE(one.Error.ok()) << one.Error.message();
  ASSERT_TRUE(four.Error.ok()) << four.Error.message();
  EXPECT_EQ(progress1, (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(progress4, progress1);
  EXPECT_EQ(Names(dir_ / "four"), Names(dir_ / "one"));
  ASSERT_EQ(four.Paths.size(), one.Paths.size());
  for (size_t i = 0; i < one.Paths.size(); ++i) {
    EXPECT_EQ(fs::path(four.Paths[i]).filename(), fs::path(one.Paths[i]).filename());
    EXPECT_TRUE(ReadFile(four.Paths[i]) == ReadFile(one.Paths[i])) << one.Paths[i];
  }
}

TEST_P(EveryFormat, AFileThatCannotBePutInPlaceEndsTheExportAfterTheFilesBeforeIt) {
  // A folder under the third file's name: its rename fails.
  const std::string ext(AudioFileExtension(GetParam()));
  fs::create_directories(dir_ / ("p_S20_3." + ext) / "x");
  const ExportResult r = Export(dir_.string(), "A B C D E F G H I J K L", 2, GetParam(), 4);
  EXPECT_FALSE(r.Error.ok());
  EXPECT_NE(r.Error.message().find("p_S20_3." + ext), std::string::npos) << r.Error.message();
  ASSERT_EQ(r.Paths.size(), 2u);
  // Nothing after it, and no temporary file left.
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{"p_S20_1." + ext, "p_S20_2." + ext, "p_S20_3." + ext}));
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat, ::testing::ValuesIn(kAudioFileFormats), FormatName);

// A write that fails for want of room (a file-size limit stands in for a
// full disk) keeps the earlier file of the same name and leaves no other.
class FullDiskTest : public CompressedExportTest,
                     public ::testing::WithParamInterface<AudioFileFormat> {};

TEST_P(FullDiskTest, AFailedReExportKeepsTheEarlierFile) {
  const ExportResult first = Export(dir_.string(), "E", 0, GetParam(), 1);
  ASSERT_TRUE(first.Error.ok()) << first.Error.message();
  const std::vector<uint8_t> before = ReadFile(first.Paths[0]);

  // The same name again, now with far more audio than the limit allows.
  std::string longer = "E";
  for (int i = 0; i < 400; ++i) longer += " E";
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = before.size() + 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const ExportResult again = Export(dir_.string(), longer, 0, GetParam(), 1);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(again.Error.ok());
  EXPECT_NE(again.Error.message().find(first.Paths[0]), std::string::npos) << again.Error.message();
  EXPECT_TRUE(again.Paths.empty());
  EXPECT_TRUE(ReadFile(first.Paths[0]) == before);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{fs::path(first.Paths[0]).filename()}));
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDiskTest,
                         ::testing::Values(AudioFileFormat::Wav, AudioFileFormat::Mp3), FormatName);

TEST_F(CompressedExportTest, RendersWithTheTablesGivenNotTheLiveOnes) {
  // The live tables have no European letters; the export's own do.
  const ExportResult r =
      Export(dir_.string(), "\xC3\x84", 0, AudioFileFormat::Wav, 1, nullptr, Inputs(true));
  ASSERT_TRUE(r.Error.ok()) << r.Error.message();
  ASSERT_EQ(r.Paths.size(), 1u);
  EXPECT_GT(Tones(Decode(r.Paths[0])).size(), 3u);  // .-.-
}

TEST_F(CompressedExportTest, AnExceptionInAJobIsTheExportsErrorAndLeavesNoFile) {
  ExportInputs inputs = Inputs();
  inputs.Settings.UseStandard = false;  // no timing mode: rendering throws
  const ExportResult r =
      Export(dir_.string(), "A B C D E F", 1, AudioFileFormat::Ogg, 3, nullptr, inputs);
  EXPECT_FALSE(r.Error.ok());
  EXPECT_TRUE(r.Paths.empty());
  EXPECT_TRUE(Names(dir_).empty());
}

TEST_F(CompressedExportTest, MissingTablesAreAnErrorNotACrash) {
  ExportInputs inputs = Inputs();
  inputs.Tables = nullptr;
  const ExportResult r = Export(dir_.string(), "A", 0, AudioFileFormat::Wav, 1, nullptr, inputs);
  EXPECT_FALSE(r.Error.ok());
  EXPECT_TRUE(r.Paths.empty());
}

TEST(AudioFormatTest, NamesAndExtensions) {
  for (AudioFileFormat f : kAudioFileFormats) {
    EXPECT_EQ(AudioFileFormatFromName(AudioFileExtension(f)), f);
  }
  EXPECT_EQ(AudioFileFormatFromName("MP3"), AudioFileFormat::Mp3);
  EXPECT_EQ(AudioFileFormatFromName("mp4"), std::nullopt);
  EXPECT_EQ(AudioFileFormatName(AudioFileFormat::Ogg), "Ogg Vorbis");
  EXPECT_EQ(AudioFileSampleRate(AudioFileFormat::Opus, 11025), 48000);
  EXPECT_EQ(AudioFileSampleRate(AudioFileFormat::Mp3, 11025), 11025);
}

TEST(TemporaryPathTest, HiddenBesideTheFinalNameAndUnique) {
  const std::string a = TemporaryPathFor("/d/x.wav");
  const std::string b = TemporaryPathFor("/d/x.wav");
  EXPECT_THAT(a, ::testing::StartsWith("/d/.x.wav."));
  EXPECT_THAT(a, ::testing::EndsWith(".tmp"));
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace kivo::morse
