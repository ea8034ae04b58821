#include "morse/session_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "morse/audio_stream.h"
#include "morse/iwr_manager.h"
#include "morse/timing.h"
#include "morse/word_synthesis.h"
#include "tests/morse/testing/fake_audio_device.h"
#include "tests/testing/standard_settings.h"

namespace kivo::morse {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// What the hooks saw. Installed once for the whole process, as the
// application does; a test may add an action run inside OnWordPlayed.
struct Reports {
  std::mutex Lock;
  std::vector<std::pair<std::string, bool>> Words;
  std::vector<std::string> Statuses;
  std::vector<Clock::time_point> StatusTimes;
  std::function<void(size_t)> AfterWord;  // set before a session starts
  // Answer "STOP" as the application does: with a stop at once.
  std::atomic<bool> StopOnStop{false};
};

Reports& Seen() {
  static Reports* reports = [] {
    auto* r = new Reports;
    EngineHooks hooks;
    hooks.OnWordPlayed = [r](SessionId, const std::string& word, bool matched) {
      size_t count;
      {
        std::lock_guard<std::mutex> lock(r->Lock);
        r->Words.emplace_back(word, matched);
        count = r->Words.size();
      }
      if (r->AfterWord) r->AfterWord(count);
    };
    hooks.OnStatus = [r](SessionId, const std::string& text) {
      std::lock_guard<std::mutex> lock(r->Lock);
      r->Statuses.push_back(text);
      r->StatusTimes.push_back(Clock::now());
      if (text == kStopStatus && r->StopOnStop.load()) RequestStop();
    };
    InstallHooks(std::move(hooks));
    return r;
  }();
  return *reports;
}

using kivo::testing::Standard20;

// Lengths in samples of the words and word gaps of a live recording: a word
// gap is a run of at least 9 000 samples of live silence (the value 3),
// longer than a character gap at 20 wpm and shorter than a word gap at 40.
struct Runs {
  std::vector<size_t> Tones, Gaps;
};

Runs Segment(const std::vector<uint8_t>& pcm) {
  constexpr size_t kMinGap = 9000;
  std::vector<int16_t> s(pcm.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
  }
  Runs runs;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size() && s[j] == 3) ++j;
    if (j - i >= kMinGap) {
      runs.Gaps.push_back(j - i);
      i = j;
      continue;
    }
    size_t tone_start = i;
    // The word runs up to the next long silent run.
    for (;;) {
      while (j < s.size() && s[j] != 3) ++j;
      size_t k = j;
      while (k < s.size() && s[k] == 3) ++k;
      if (k - j >= kMinGap || k == s.size()) break;
      j = k;
    }
    runs.Tones.push_back(j - tone_start);
    i = j;
  }
  return runs;
}

size_t Samples(double seconds) { return static_cast<size_t>(seconds * 48000); }

class SessionRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Seen();
    fake_ = &testing::InstalledFakeDevice();
    Paused.store(false);
    PublishCodeTables(BuildCodeTables(false, false, true, false, "", ""));
    config::ReplaceSettings(Standard20());
    std::lock_guard<std::mutex> lock(Seen().Lock);
    Seen().Words.clear();
    Seen().Statuses.clear();
    Seen().StatusTimes.clear();
    Seen().AfterWord = nullptr;
    Seen().StopOnStop.store(false);
  }
  void TearDown() override {
    WaitEchoes();
    StopRequested.store(false);
    Paused.store(false);
  }

  static void WaitEchoes() {
    while (EchoTasksRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  // Runs a whole session in Fast mode and returns what reached the device.
  std::vector<uint8_t> Play(const std::string& text) {
    fake_->StartRecording();
    RunIWR({text}, manager_);
    WaitEchoes();  // the last echo ends after the last sample was delivered
    return fake_->TakeRecording();
  }

  std::vector<std::pair<std::string, bool>> Words() {
    std::lock_guard<std::mutex> lock(Seen().Lock);
    return Seen().Words;
  }
  std::vector<std::string> Statuses() {
    std::lock_guard<std::mutex> lock(Seen().Lock);
    return Seen().Statuses;
  }

  testing::FakeAudioDevice* fake_ = nullptr;
  IWRManager manager_;
};

TEST_F(SessionRunnerTest, PlaysEveryWordWithItsGapThenStops) {
  std::vector<uint8_t> pcm = Play("A B C");
  EXPECT_THAT(Words(), ElementsAre(Pair("A", false), Pair("B", false), Pair("C", false)));
  EXPECT_THAT(Statuses(), ElementsAre("STOP"));
  // At Standard 20 wpm a dit is 2 880 samples and the word gap 20 160.
  Runs runs = Segment(pcm);
  EXPECT_THAT(runs.Tones, ElementsAre(14400, 25920, 31680));
  EXPECT_THAT(runs.Gaps, ElementsAre(20160, 20160, 20160));
}

TEST_F(SessionRunnerTest, TheLastWordGapReachesTheDeviceWholeBeforeTheSessionEnds) {
  // A stop follows the session's "STOP" at once, as in the application. The
  // device is stepped one buffer at a time from here while the session
  // runs; nothing the session handed over may be dropped.
  Seen().StopOnStop.store(true);
  struct Case {
    double Wpm;
    const char* Text;
  };
  for (const Case c : {Case{20, "E"}, Case{60, "PARIS"}, Case{250, "PARIS TEST SOS"}}) {
    config::UpdateSettings([&c](config::UserSettings& s) {
      s.CharacterSpeed = c.Wpm;
      s.EffectiveSpeed = c.Wpm;
    });
    fake_->SetMode(testing::FakeAudioDevice::Mode::Stepped);
    fake_->StartRecording();
    std::atomic<bool> done{false};
    std::thread session([&] {
      RunIWR({c.Text}, manager_);
      done.store(true);
    });
    // About the pace of a real device (a buffer of 256 samples is 5.3 ms),
    // so that the runner sees the word play as it would; the result must
    // not depend on the pace.
    while (!done.load()) {
      fake_->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    session.join();
    fake_->Step(2);
    std::vector<uint8_t> pcm = fake_->TakeRecording();
    // The stream ends with the closing word gap (silence value 3), whole,
    // and then only the device's own zeros.
    size_t end = pcm.size() / 2;
    auto sample = [&pcm](size_t i) {
      return static_cast<int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
    };
    while (end > 0 && sample(end - 1) == 0) --end;
    size_t gap = 0;
    while (gap < end && sample(end - 1 - gap) == 3) ++gap;
    EXPECT_EQ(gap, Samples(8.4 / c.Wpm)) << c.Wpm << " wpm";
    StopRequested.store(false);
    WaitEchoes();
  }
}

TEST_F(SessionRunnerTest, AfterAStopTheSessionEndsOnlyOnceTheDeviceHasLetGoOfItsWord) {
  // Until then a new session must not clear the stop: the stopped word's
  // reader would play on in front of the new session's words.
  fake_->SetMode(testing::FakeAudioDevice::Mode::Stepped);
  const int before = fake_->PlayersStarted();
  std::atomic<bool> done{false};
  std::atomic<bool> still_playing{true};
  std::thread session([&] {
    RunIWR({"PARIS PARIS"}, manager_);
    still_playing.store(fake_->LastStarted()->IsPlaying());
    done.store(true);
  });
  while (fake_->PlayersStarted() == before) std::this_thread::yield();
  fake_->Step(4);
  RequestStop();
  // Give the runner time to see the stop before the device asks again (the
  // outcome must not depend on how long this takes).
  for (int i = 0; i < 40 && !done.load(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  while (!done.load()) {
    fake_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  session.join();
  EXPECT_FALSE(still_playing.load());
  EXPECT_THAT(Statuses(), ElementsAre("STOP"));
}

TEST_F(SessionRunnerTest, GraduatingSpeedRisesOneStepPerEntry) {
  config::UpdateSettings([](config::UserSettings& s) { s.EndSpeed = 30; });
  Runs runs = Segment(Play("E E E E E E E E E E E"));
  ASSERT_EQ(runs.Tones.size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    const double speed = 20.0 + static_cast<double>(i);
    EXPECT_EQ(runs.Tones[i], Samples(1.2 / speed)) << "entry " << i;
    EXPECT_EQ(runs.Gaps[i], Samples(8.4 / speed)) << "entry " << i;
  }
}

TEST_F(SessionRunnerTest, EachWordTakesAFreshSettingsCopy) {
  // The change made after the first word applies from the second.
  Seen().AfterWord = [](size_t n) {
    if (n == 1) config::UpdateSettings([](config::UserSettings& s) { s.CharacterSpeed = 40; });
  };
  Runs runs = Segment(Play("E E"));
  EXPECT_THAT(runs.Tones, ElementsAre(Samples(0.06), Samples(0.03)));
}

TEST_F(SessionRunnerTest, ListedWordsAreMarkedAndTimedAtTheirOwnSpeed) {
  const fs::path dir = fs::temp_directory_path() / ("kivo_runner_iwr_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  std::ofstream("kivoIWR.txt") << "e\n";
  ASSERT_TRUE(manager_.LoadIWRFile().ok());
  manager_.IWREnabled.store(true);
  config::UpdateSettings([](config::UserSettings& s) { s.IWREnabled = true; });
  Runs runs = Segment(Play("E T"));
  fs::current_path(old);
  fs::remove_all(dir);

  EXPECT_THAT(Words(), ElementsAre(Pair("E", true), Pair("T", false)));
  EXPECT_THAT(runs.Tones, ElementsAre(Samples(1.2 / 40), Samples(3.6 / 20)));
}

TEST_F(SessionRunnerTest, WithTheWordListSwitchedOffAListedWordIsNeitherMarkedNorSped) {
  const fs::path dir =
      fs::temp_directory_path() / ("kivo_runner_iwr_off_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  std::ofstream("kivoIWR.txt") << "e\n";
  ASSERT_TRUE(manager_.LoadIWRFile().ok());
  manager_.IWREnabled.store(false);
  config::UpdateSettings([](config::UserSettings& s) { s.IWREnabled = true; });
  Runs runs = Segment(Play("E T"));
  fs::current_path(old);
  fs::remove_all(dir);

  EXPECT_THAT(Words(), ElementsAre(Pair("E", false), Pair("T", false)));
  EXPECT_THAT(runs.Tones, ElementsAre(Samples(1.2 / 20), Samples(3.6 / 20)));
}

TEST_F(SessionRunnerTest, PauseHoldsBetweenWordsUntilResumed) {
  Seen().AfterWord = [](size_t n) {
    if (n == 1) Paused.store(true);
  };
  std::thread session([&] { Play("A B"); });
  // The pause is on once the first word is reported (however slowly a
  // loaded machine gets there); unpausing earlier would let the report
  // pause the session for good.
  for (int i = 0; i < 3000 && Words().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // It holds: no second word comes while paused.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_THAT(Words(), ElementsAre(Pair("A", false)));
  EXPECT_TRUE(Statuses().empty());
  Paused.store(false);
  session.join();
  EXPECT_THAT(Words(), ElementsAre(Pair("A", false), Pair("B", false)));
  EXPECT_THAT(Statuses(), ElementsAre("STOP"));
}

TEST_F(SessionRunnerTest, StopWhilePausedEndsWithStop) {
  Paused.store(true);
  std::thread session([&] { Play("A B"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  RequestStop();
  session.join();
  EXPECT_TRUE(Words().empty());
  EXPECT_THAT(Statuses(), ElementsAre("STOP"));
  EXPECT_FALSE(Paused.load());
}

TEST_F(SessionRunnerTest, StopDuringAWordEndsTheSession) {
  fake_->SetMode(testing::FakeAudioDevice::Mode::RealTime);
  // Joined before the test ends: a stopper still inside RequestStop at exit
  // would wake a condition variable that is being destroyed.
  std::thread stopper;
  Seen().AfterWord = [&stopper](size_t n) {
    if (n == 1) {
      stopper = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RequestStop();
      });
    }
  };
  const auto start = Clock::now();
  Play("PARIS PARIS PARIS PARIS");
  if (stopper.joinable()) stopper.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(6));  // a word lasts about 3 s
  EXPECT_LE(Words().size(), 2u);
  EXPECT_THAT(Statuses(), ElementsAre("STOP"));
}

TEST_F(SessionRunnerTest, StopWhileBuildingEndsWithoutAnyReport) {
  RequestStop();
  Play("A B");
  EXPECT_TRUE(Words().empty());
  EXPECT_TRUE(Statuses().empty());
}

TEST_F(SessionRunnerTest, EmptyPlaylistReportsStopAtOnce) {
  std::vector<uint8_t> pcm = Play("$ %");
  EXPECT_TRUE(pcm.empty());
  EXPECT_TRUE(Words().empty());
  EXPECT_THAT(Statuses(), ElementsAre("STOP"));
}

TEST_F(SessionRunnerTest, InvalidTimingModeAbortsTheSession) {
  config::UpdateSettings([](config::UserSettings& s) { s.UseFarnsworth = true; });
  EXPECT_THROW(Play("A"), TimingModeError);
  EXPECT_TRUE(Words().empty());
}

TEST_F(SessionRunnerTest, UseWaveWritesTheFileAndReportsStopTwoSecondsLater) {
  const fs::path dir = fs::temp_directory_path() / ("kivo_runner_wav_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  config::UpdateSettings([](config::UserSettings& s) { s.UseWave = true; });

  std::vector<uint8_t> pcm = Play("E");
  const auto returned = Clock::now();
  EXPECT_TRUE(pcm.empty());
  EXPECT_THAT(Statuses(), ElementsAre(" [yellow]Generating .wav file...",
                                      " [#00FF00]Saved as kivo_output_S20.wav"));
  // The word "E" and the closing half second at 11 025 Hz.
  EXPECT_EQ(fs::file_size("kivo_output_S20.wav"), 44u + 2 * (661 + 5512));

  while (Statuses().size() < 3 && Clock::now() - returned < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    std::lock_guard<std::mutex> lock(Seen().Lock);
    ASSERT_EQ(Seen().Statuses.size(), 3u);
    EXPECT_EQ(Seen().Statuses[2], "STOP");
    EXPECT_GE(Seen().StatusTimes[2] - returned, std::chrono::milliseconds(1900));
  }
  EXPECT_TRUE(Words().empty());

  // A file that cannot be written.
  fs::remove("kivo_output_S20.wav");
  fs::create_directory("kivo_output_S20.wav");
  {
    std::lock_guard<std::mutex> lock(Seen().Lock);
    Seen().Statuses.clear();
  }
  Play("E");
  EXPECT_THAT(Statuses(),
              ElementsAre(" [yellow]Generating .wav file...", " [red]Error generating .wav!"));
  fs::current_path(old);
  // Let the second delayed report pass before the next test starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  fs::remove_all(dir);
}

TEST_F(SessionRunnerTest, DelayedStopOfARenderedSessionNeverEndsALaterSession) {
  const fs::path dir =
      fs::temp_directory_path() / ("kivo_runner_wav_next_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  config::UpdateSettings([](config::UserSettings& s) { s.UseWave = true; });
  Play("E");
  // A played session starts before the rendered one's two seconds are up.
  config::UpdateSettings([](config::UserSettings& s) { s.UseWave = false; });
  Play("E");
  std::this_thread::sleep_for(std::chrono::milliseconds(2300));
  EXPECT_THAT(Statuses(), ElementsAre(" [yellow]Generating .wav file...",
                                      " [#00FF00]Saved as kivo_output_S20.wav", "STOP"));
  fs::current_path(old);
  fs::remove_all(dir);
}

TEST(BuildWordBufferTest, BlocksOfAWord) {
  testing::InstalledFakeDevice();
  const CodeTables tables = BuildCodeTables(false, false, true, false, "", "");
  config::ReplaceSettings(Standard20());
  const Timing t = GetTiming(false, Standard20());
  SignalGenerator generator;
  std::vector<audioBlock> blocks;
  // "$" has no code: it adds nothing, not even a gap.
  buildWordBuffer("A$<ar>", t, tables, generator, blocks);
  std::vector<std::tuple<std::string, int, size_t>> got;
  for (const audioBlock& b : blocks) got.emplace_back(b.Char, b.index, b.samples.size() / 2);
  using T = std::tuple<std::string, int, size_t>;
  EXPECT_THAT(got, ElementsAre(T{"A", 0, 2880}, T{"", 0, 2880}, T{"", 0, 8640},  // .-
                               T{"", 0, 8640},                                   // char gap
                               T{"<ar>", 2, 2880}, T{"", 2, 2880}, T{"", 2, 8640}, T{"", 2, 2880},
                               T{"", 2, 2880}, T{"", 2, 2880}, T{"", 2, 8640}, T{"", 2, 2880},
                               T{"", 2, 2880}));  // .-.-.
}

TEST(BuildWordBufferTest, ProsignBKSoundsAsBAndKLikeTheWAVRenderer) {
  testing::InstalledFakeDevice();
  const CodeTables tables = BuildCodeTables(false, false, true, false, "", "");
  config::ReplaceSettings(Standard20());
  const Timing t = GetTiming(false, Standard20());
  SignalGenerator generator;
  std::vector<audioBlock> blocks;
  buildWordBuffer("<BK>", t, tables, generator, blocks);
  std::vector<size_t> got;
  for (const audioBlock& b : blocks) got.push_back(b.samples.size() / 2);
  // -... then a character gap, then -.-
  EXPECT_THAT(got, ElementsAre(8640, 2880, 2880, 2880, 2880, 2880, 2880, 8640, 8640, 2880, 2880,
                               2880, 8640));
}

TEST(SessionWAVFileNameTest, NamesTheSpeed) {
  config::ReplaceSettings(Standard20());
  EXPECT_EQ(SessionWAVFileName(20, 20, SpacingMode::kStandard), "kivo_output_S20.wav");
  EXPECT_EQ(SessionWAVFileName(18, 5, SpacingMode::kFarnsworth), "kivo_output_F18_5.wav");
}

}  // namespace
}  // namespace kivo::morse
