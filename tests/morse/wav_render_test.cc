#include "morse/wav_render.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/settings.h"
#include "morse/code_table.h"
#include "morse/synth.h"
#include "morse/timing.h"
#include "morse/tokenizer.h"
#include "tests/testing/standard_settings.h"

namespace kivo::morse {
namespace {

// Renders with the live code tables, and with the live settings when none
// are given.
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate, const config::UserSettings& settings) {
  return morse::RenderWAVToFile(playlist, path, rate, settings, *LiveCodeTables());
}
Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate) {
  return RenderWAVToFile(playlist, path, rate, config::CurrentSettings());
}

constexpr int64_t kRate = 11025;

using kivo::testing::Standard20;

CodeTables Tables() { return BuildCodeTables(false, false, true, false, "", ""); }

std::vector<uint8_t> Render(const std::vector<PlayContext>& playlist,
                            const config::UserSettings& s) {
  WAVBytes out;
  const Status st = RenderWAV(playlist, kRate, s, Tables(), &out);
  EXPECT_TRUE(st.ok()) << st.message();
  return std::vector<uint8_t>(out.Data.get(), out.Data.get() + out.Size);
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The straightforward render: every element synthesised afresh, sample by
// sample, appended to a growing buffer.
std::vector<uint8_t> NaiveRender(const std::vector<PlayContext>& playlist,
                                 const config::UserSettings& settings, const CodeTables& tables) {
  std::vector<uint8_t> data;
  auto zeros = [&](double seconds) { data.resize(data.size() + 2 * size_t(seconds * kRate)); };
  for (size_t i = 0; i < playlist.size(); ++i) {
    config::UserSettings s = settings;
    ApplyGraduatingSpeed(s, i, playlist.size());
    const Timing t = GetTiming(playlist[i].IsIWR, s);
    const std::vector<std::string> tokens = Tokenize(playlist[i].Word);
    for (size_t j = 0; j < tokens.size(); ++j) {
      const std::string& tok = tokens[j];
      const std::string* code = tables.TokenCode(tok);
      if (!code) continue;
      // A space between element groups is a character gap (BK = B, K).
      const std::string& elements = *code;
      for (size_t p = 0; p < elements.size(); ++p) {
        if (elements[p] == ' ') continue;
        const double len = elements[p] == '-' ? t.Dah : t.Dit;
        const PCMBuffer tone = TonePCM16Bit(int64_t(len * kRate), kRate, double(t.Tone), 0.5);
        data.insert(data.end(), tone.begin(), tone.end());
        if (p + 1 < elements.size()) zeros(elements[p + 1] == ' ' ? t.CharGap : t.ElementGap);
      }
      if (j + 1 < tokens.size()) zeros(t.CharGap);
    }
    if (i + 1 < playlist.size()) zeros(t.WordGap);
  }
  zeros(0.5);
  const auto header = createWavHeader(uint32_t(data.size()), kRate);
  data.insert(data.begin(), header.begin(), header.end());
  return data;
}

TEST(CreateWavHeader, CanonicalLayout) {
  const auto h = createWavHeader(1000, 11025);
  const std::vector<uint8_t> b(h.begin(), h.end());
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(U32(b, 4), 1036u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1);
  EXPECT_EQ(U16(b, 22), 1);
  EXPECT_EQ(U32(b, 24), 11025u);
  EXPECT_EQ(U32(b, 28), 22050u);
  EXPECT_EQ(U16(b, 32), 2);
  EXPECT_EQ(U16(b, 34), 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(U32(b, 40), 1000u);
}

struct SizeCase {
  const char* Name;
  std::vector<PlayContext> Playlist;
  size_t Samples;  // everything after the header
};

TEST(RenderWAV, SampleCountsOfSmallPlaylists) {
  // Standard 20 wpm at 11 025 Hz: dit 661, dah 1984, element gap 661,
  // character gap 1984, word gap 4630, closing 5512 samples.
  const std::vector<SizeCase> cases = {
      {"empty", {}, 5512},
      {"E", {{"E"}}, 661 + 5512},
      {"ET", {{"ET"}}, 661 + 1984 + 1984 + 5512},
      {"A", {{"A"}}, 661 + 661 + 1984 + 5512},
      {"E E", {{"E"}, {"E"}}, 661 + 4630 + 661 + 5512},
      {"unsendable tail keeps the char gap", {{"E#"}}, 661 + 1984 + 5512},
      {"unsendable inside adds no gap", {{"E#T"}}, 661 + 1984 + 1984 + 5512},
      {"no sendable token, not last", {{"#"}, {"E"}}, 4630 + 661 + 5512},
      {"no sendable token, last", {{"E"}, {"##"}}, 661 + 4630 + 5512},
      {"prosign, any case",
       {{"<ar>"}},
       661 + 661 + 1984 + 661 + 661 + 661 + 1984 + 661 + 661 + 5512},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto b = Render(c.Playlist, Standard20());
    EXPECT_EQ(b.size(), 44 + 2 * c.Samples);
    EXPECT_EQ(U32(b, 40), 2 * c.Samples);
    EXPECT_EQ(U32(b, 4), 2 * c.Samples + 36);
  }
  EXPECT_EQ(Render({}, Standard20()).size(), 11068u);
  EXPECT_EQ(Render({{"E"}}, Standard20()).size(), 44u + 12346u);
}

TEST(RenderWAV, ToneThenTrueZeros) {
  const auto b = Render({{"E"}}, Standard20());
  const PCMBuffer tone = TonePCM16Bit(661, kRate, 600, 0.5);
  ASSERT_EQ(b.size(), 44 + tone.size() + 2 * 5512);
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), b.begin() + 44));
  EXPECT_TRUE(
      std::all_of(b.begin() + 44 + long(tone.size()), b.end(), [](uint8_t v) { return v == 0; }));
}

TEST(RenderWAV, RecognitionEntriesUseTheirSpeedAndToneOnlyWhileEnabled) {
  config::UserSettings s = Standard20();
  const auto plain = Render({{"E"}}, s);
  EXPECT_EQ(Render({{"E", true}}, s), plain);  // IWR off in the settings
  s.IWREnabled = true;
  s.IWRSpeed = 30;
  s.IWRTone = 700;
  const auto iwr = Render({{"E", true}}, s);
  const PCMBuffer tone = TonePCM16Bit(441, kRate, 700, 0.5);  // 0.04 s at 30 wpm
  ASSERT_EQ(iwr.size(), 44 + tone.size() + 2 * 5512);
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), iwr.begin() + 44));
  EXPECT_EQ(Render({{"E", false}}, s), plain);
}

TEST(RenderWAV, ProsignWithTwoGroupsSoundsAsTwoLetters) {
  // BK: the groups of B and K separated by a character gap, no extra dit.
  const auto bk = Render({{"<BK>"}}, Standard20());
  const size_t dit = 661, dah = 1984, gap = 661, char_gap = 1984;
  EXPECT_EQ(bk.size(), 44 + 2 * (3 * dah + 4 * dit + 5 * gap + char_gap + 5512));
}

TEST(RenderWAV, CachedRenderIsByteIdenticalToEvaluatingEverySample) {
  const CodeTables tables = Tables();
  std::vector<PlayContext> playlist;
  const char* words[] = {"CQ", "DE", "<AR>", "PARIS", "E#T", "#", "73", "?", "<bk>", "TEST"};
  for (int k = 0; k < 60; ++k) playlist.push_back({words[k % 10], k % 7 == 3});
  struct Case {
    const char* Name;
    bool Farnsworth, Wordsworth;
    double Speed, Effective, End;
  };
  for (Case c : {Case{"standard", false, false, 20, 20, 20},
                 Case{"farnsworth graduating", true, false, 18, 9, 33},
                 Case{"wordsworth graduating", false, true, 25, 11.5, 40}}) {
    SCOPED_TRACE(c.Name);
    config::UserSettings s = Standard20();
    s.UseStandard = !c.Farnsworth && !c.Wordsworth;
    s.UseFarnsworth = c.Farnsworth;
    s.UseWordsworth = c.Wordsworth;
    s.CharacterSpeed = c.Speed;
    s.EffectiveSpeed = c.Effective;
    s.EndSpeed = c.End;
    s.IWREnabled = true;
    WAVBytes out;
    ASSERT_TRUE(RenderWAV(playlist, kRate, s, tables, &out).ok());
    const std::vector<uint8_t> cached(out.Data.get(), out.Data.get() + out.Size);
    EXPECT_TRUE(cached == NaiveRender(playlist, s, tables));
  }
}

TEST(RenderWAV, InvalidTimingModeUnwindsTheRender) {
  config::UserSettings s = Standard20();
  s.UseFarnsworth = true;
  WAVBytes out;
  EXPECT_THROW(RenderWAV({{"E"}}, kRate, s, Tables(), &out), TimingModeError);
  s.UseStandard = s.UseFarnsworth = false;
  EXPECT_THROW(RenderWAV({{"#"}}, kRate, s, Tables(), &out), TimingModeError);
  PublishCodeTables(Tables());
  EXPECT_THROW(RenderWAVToFile({{"E"}}, "/nonexistent/never.wav", kRate, s), TimingModeError);
}

class RenderWAVToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kivo_wav_test_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    PublishCodeTables(Tables());
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  static std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  std::string dir_;
};

TEST_F(RenderWAVToFileTest, WritesTheRenderedBytesWithMode0644AndOverwrites) {
  const std::string path = dir_ + "/out.wav";
  { std::ofstream(path) << std::string(100000, 'x'); }  // a longer old file
  const mode_t old = ::umask(022);
  const std::vector<PlayContext> playlist = {{"CQ"}, {"TEST"}};
  const Status st = RenderWAVToFile(playlist, dir_ + "/new.wav", kRate, Standard20());
  ASSERT_TRUE(RenderWAVToFile(playlist, path, kRate, Standard20()).ok());
  ::umask(old);
  ASSERT_TRUE(st.ok()) << st.message();
  EXPECT_EQ(ReadAll(path), Render(playlist, Standard20()));
  struct stat info {};
  ASSERT_EQ(::stat((dir_ + "/new.wav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(RenderWAVToFileTest, TheSettingsCopyHandedInIsTheOneUsed) {
  const config::UserSettings saved = config::CurrentSettings();
  config::UserSettings live = Standard20();
  live.CharacterSpeed = 5;
  config::ReplaceSettings(live);
  const std::string path = dir_ + "/copy.wav";
  ASSERT_TRUE(RenderWAVToFile({{"E"}}, path, kRate, Standard20()).ok());
  EXPECT_EQ(ReadAll(path).size(), 44u + 12346u);
  // Without a copy the live settings are used.
  ASSERT_TRUE(RenderWAVToFile({{"E"}}, path, kRate).ok());
  EXPECT_EQ(ReadAll(path).size(), 44u + 2 * (2646u + 5512u));  // a dit at 5 wpm
  config::ReplaceSettings(saved);
}

TEST_F(RenderWAVToFileTest, TheTablesHandedInAreTheOnesUsed) {
  // The live tables have no code for Ä; the snapshot handed in has one.
  const CodeTables snapshot = BuildCodeTables(false, true, true, false, "", "");
  const std::vector<PlayContext> playlist = {{"\u00C4"}};
  const std::string path = dir_ + "/snapshot.wav";
  ASSERT_TRUE(RenderWAVToFile(playlist, path, kRate, Standard20(), snapshot).ok());
  WAVBytes expected;
  ASSERT_TRUE(RenderWAV(playlist, kRate, Standard20(), snapshot, &expected).ok());
  EXPECT_EQ(ReadAll(path),
            std::vector<uint8_t>(expected.Data.get(), expected.Data.get() + expected.Size));
  EXPECT_NE(ReadAll(path), Render(playlist, Standard20()));
}

TEST_F(RenderWAVToFileTest, WriteErrorIsReturned) {
  const std::string path = dir_ + "/missing/out.wav";
  const Status st = RenderWAVToFile({{"E"}}, path, kRate, Standard20());
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.message().find(path), std::string::npos) << st.message();
}

}  // namespace
}  // namespace kivo::morse
