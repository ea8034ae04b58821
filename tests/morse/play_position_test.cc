// The device's play position: when a given sample of a player's stream
// leaves the output, from the moment and position the device recorded at
// its latest buffer, less its output latency. The fake device is stepped by
// the test with the moments it asks at, so every expectation is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "morse/audio_stream.h"
#include "tests/morse/testing/fake_audio_device.h"

namespace kivo::morse {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// 256 samples per buffer.
constexpr size_t kBufferBytes = 512;

// A reader of `samples` samples of the value 1000.
class ToneReader : public AudioReader {
 public:
  explicit ToneReader(int64_t samples) : left_(samples) {}
  Result Read(std::span<uint8_t> buffer) override {
    const int64_t n = std::min<int64_t>(left_, static_cast<int64_t>(buffer.size() / 2));
    for (int64_t i = 0; i < n; ++i) {
      buffer[2 * i] = 1000 & 0xff;
      buffer[2 * i + 1] = 1000 >> 8;
    }
    left_ -= n;
    return {static_cast<size_t>(2 * n), left_ == 0};
  }

 private:
  int64_t left_;
};

Clock::duration Samples(int64_t n) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(n * 1'000'000'000 / 48000));
}

TEST(PlayPosition, SampleTimeFollowsTheLatestBufferLessTheOutputLatency) {
  struct Case {
    const char* Name;
    int64_t Latency;           // samples the device holds ahead of a buffer
    int64_t SilenceBefore;     // samples of a player ahead of the measured one
    std::vector<int> StepsUs;  // moments of the device's buffers after t0
    int64_t Sample;            // sample of the measured player
    int64_t WantUs;            // when it leaves the output, after t0
  };
  const Case cases[] = {
      // First buffer at t0: sample 96 is 2 ms into it.
      {"no latency", 0, 0, {0}, 96, 2000},
      // One buffer held: everything comes 256 samples (5.333 ms) later.
      {"one buffer held", 256, 0, {0}, 96, 2000 + 5333},
      // A later buffer asked 1 ms late restamps the position: sample 96 now
      // reads as 6333 - 5333 + 2000 after t0.
      {"latest buffer counts", 0, 0, {0, 6333}, 96, 6333 - 5333 + 2000},
      // The measured player starts 300 samples into the stream, in the
      // second buffer: its sample 0 is stream position 300.
      {"player behind another", 0, 300, {0, 5333}, 0, 5333 + 917},
      // A sample still to come (the fourth buffer) is extrapolated.
      {"a sample still to come", 0, 0, {0, 5333}, 3 * 256 + 48, 16000 + 1000},
  };
  for (const Case& c : cases) {
    testing::FakeAudioDevice device(kBufferBytes);
    ASSERT_TRUE(device.CreateContext(AudioFormat{48000, 1}).ok());
    device.SetMode(testing::FakeAudioDevice::Mode::Stepped);
    device.SetOutputLatency(c.Latency);
    if (c.SilenceBefore > 0)
      device.NewPlayer(std::make_shared<ToneReader>(c.SilenceBefore))->Start();
    auto player = device.NewPlayer(std::make_shared<ToneReader>(4 * 256));
    EXPECT_FALSE(player->SampleTime(0).has_value()) << c.Name;
    player->Start();
    const Clock::time_point t0 = Clock::now();
    for (int us : c.StepsUs) device.StepAt(t0 + microseconds(us));
    const auto at = player->SampleTime(c.Sample);
    ASSERT_TRUE(at.has_value()) << c.Name;
    const auto got_us = std::chrono::duration_cast<microseconds>(*at - t0).count();
    // Sample arithmetic truncates to whole nanoseconds.
    EXPECT_NEAR(static_cast<double>(got_us), static_cast<double>(c.WantUs), 1.0) << c.Name;
  }
}

// A drill's sound: started at once, played whole, and its player knows
// when its last sample leaves the device.
TEST(PlayPosition, StartSoundPlaysTheBlocksAndReportsTheirTimes) {
  testing::FakeAudioDevice& device = testing::InstalledFakeDevice();
  device.SetMode(testing::FakeAudioDevice::Mode::Stepped);
  EXPECT_EQ(StartSound({}), nullptr);
  std::vector<audioBlock> blocks = {{std::vector<uint8_t>(2 * 100, 1), "E", 0},
                                    {std::vector<uint8_t>(2 * 50, 0), "", 0}};
  device.StartRecording();
  auto player = StartSound(blocks);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->IsPlaying());
  const Clock::time_point t0 = Clock::now();
  device.StepAt(t0);
  device.StepAt(t0 + Samples(256));
  EXPECT_FALSE(player->IsPlaying());
  const std::vector<uint8_t> recorded = device.TakeRecording();
  ASSERT_GE(recorded.size(), 300u);
  EXPECT_EQ(recorded[199], 1);
  EXPECT_EQ(recorded[200], 0);
  const auto end = player->SampleTime(100);
  ASSERT_TRUE(end.has_value());
  // The device's own position: where the stream stood when it asked.
  const int64_t start = static_cast<int64_t>((*player->FirstSampleTime() - t0) / Samples(1));
  EXPECT_EQ(std::chrono::duration_cast<microseconds>(*end - t0).count(),
            std::chrono::duration_cast<microseconds>(Samples(start + 100)).count());
}

// A drill plays between sessions, when the last session's stop may still be
// set: that stop does not silence it; a stop made while it plays ends it.
TEST(PlayPosition, StartSoundIgnoresTheLastSessionsStop) {
  testing::FakeAudioDevice& device = testing::InstalledFakeDevice();
  device.SetMode(testing::FakeAudioDevice::Mode::Stepped);
  RequestStop();  // the last session ended by a stop; nothing cleared it
  std::vector<audioBlock> blocks = {{std::vector<uint8_t>(2 * 300, 1), "E", 0}};
  device.StartRecording();
  auto player = StartSound(blocks);
  ASSERT_NE(player, nullptr);
  const Clock::time_point t0 = Clock::now();
  device.StepAt(t0);
  device.StepAt(t0 + Samples(256));
  device.StepAt(t0 + Samples(512));
  EXPECT_FALSE(player->IsPlaying());
  std::vector<uint8_t> recorded = device.TakeRecording();
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), 1), 600);
  EXPECT_TRUE(player->SampleTime(300).has_value());

  // A stop while the next sound plays ends it at the device's next read.
  device.StartRecording();
  player = StartSound(blocks);
  device.StepAt(t0 + Samples(768));
  RequestStop();
  device.StepAt(t0 + Samples(1024));
  EXPECT_FALSE(player->IsPlaying());
  recorded = device.TakeRecording();
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), 1), 2 * 256);
  StopRequested.store(false);
}

}  // namespace
}  // namespace kivo::morse
