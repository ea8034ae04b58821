#include "pileup/live_band.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/morse/testing/fake_audio_device.h"

namespace kivo::pileup {
namespace {

using morse::testing::FakeAudioDevice;
using morse::testing::InstalledFakeDevice;

constexpr size_t kBufferSamples = 256;  // the fake device's 512-byte buffers

// Waits (up to 30 s: the worker is a real thread) until `done` holds.
template <typename Done>
bool WaitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool Sounds(const std::vector<uint8_t>& pcm, size_t from, size_t to) {
  for (size_t i = from * 2; i + 1 < pcm.size() && i < to * 2; i += 2)
    if (static_cast<int16_t>(pcm[i] | (pcm[i + 1] << 8)) != 0) return true;
  return false;
}

TEST(LiveBand, YourMessageSoundsFromTheDevicesNextBuffer) {
  FakeAudioDevice& device = InstalledFakeDevice();
  device.SetMode(FakeAudioDevice::Mode::Stepped);
  RunConfig c;
  c.Mode = RunMode::SingleCalls;  // nobody on the band until you call CQ
  LiveBand band(c, nullptr);
  ASSERT_TRUE(band.Start().ok());
  device.StartRecording();
  device.Step(4);
  band.Send(Message::MyCall, {});
  ASSERT_TRUE(WaitFor([&] { return band.view().Sending; }));
  device.Step(1);
  const std::vector<uint8_t> pcm = device.TakeRecording();
  ASSERT_EQ(pcm.size(), 5 * kBufferSamples * 2);
  EXPECT_FALSE(Sounds(pcm, 0, 4 * kBufferSamples));                       // an empty band is silent
  EXPECT_TRUE(Sounds(pcm, 4 * kBufferSamples, 4 * kBufferSamples + 48));  // within 1 ms
  band.StopSending();
  EXPECT_TRUE(band.Stop().empty());
}

TEST(LiveBand, TheLogComesBackWhenTheRunStops) {
  FakeAudioDevice& device = InstalledFakeDevice();
  device.SetMode(FakeAudioDevice::Mode::Fast);
  RunConfig c;
  c.Mode = RunMode::SingleCalls;
  LiveBand band(c, nullptr);
  ASSERT_TRUE(band.Start().ok());
  band.Send(Message::Exchange, {"W9ZZZ", ""});
  band.Send(Message::TuLog, {"W9ZZZ", "123"});
  ASSERT_TRUE(WaitFor([&] { return band.view().Log.size() == 1; }));
  const std::vector<LoggedQso> log = band.Stop();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Call, "W9ZZZ");
  EXPECT_EQ(band.Stop().size(), 1u);  // a second stop returns the same log
}

}  // namespace
}  // namespace kivo::pileup
