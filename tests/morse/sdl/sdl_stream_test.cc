// The real SDL device, recorded by SDL's own disk driver: a short text played
// word by word must reach the device sample for sample, with nothing inserted
// or dropped inside a word or between words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "morse/audio_stream.h"
#include "morse/sdl/sdl_audio_device.h"
#include "morse/signal_generator.h"

namespace kivo::morse {
namespace {

// 30 wpm: a dit is 0.04 s.
constexpr int64_t kDit = 1920;
constexpr double kTone = 700;

const std::map<char, std::string> kCodes = {{'C', "-.-."}, {'Q', "--.-"}, {'D', "-.."},
                                            {'E', "."},    {'K', "-.-"},  {'T', "-"}};

// The blocks of one word as the session runner lays them out.
std::vector<audioBlock> WordBlocks(const std::string& word) {
  SignalGenerator signal;
  std::vector<audioBlock> blocks;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i > 0) blocks.push_back({signal.SilencePCM(3 * kDit), "", 0});
    const std::string& code = kCodes.at(word[i]);
    for (size_t e = 0; e < code.size(); ++e) {
      if (e > 0) blocks.push_back({signal.SilencePCM(kDit), "", 0});
      audioBlock tone{signal.TonePCM(code[e] == '.' ? kDit : 3 * kDit, kTone, 0.5), "", 0};
      if (e == 0) {
        tone.Char = std::string(1, word[i]);
        tone.index = static_cast<int>(i);
      }
      blocks.push_back(std::move(tone));
    }
  }
  blocks.push_back({signal.SilencePCM(7 * kDit), " ", -1});
  return blocks;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

size_t FirstNonZeroSample(const std::vector<uint8_t>& pcm) {
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    if (pcm[i] != 0 || pcm[i + 1] != 0) return i;
  }
  return pcm.size();
}

TEST(SDLStreamTest, DiskRecordingHoldsEveryWordBackToBack) {
  char path[] = "/tmp/kivo_sdl_stream_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);

  std::mutex lock;
  std::string echo;
  EngineHooks hooks;
  hooks.OnCharPlayed = [&](SessionId, const std::string& text, int) {
    std::lock_guard<std::mutex> guard(lock);
    echo += text;
  };
  InstallHooks(std::move(hooks));
  SetAudioDevice(sdl::NewSDLAudioDevice());
  const Status status = InitAudio();
  ASSERT_TRUE(status.ok()) << status.message();

  std::vector<uint8_t> expected;
  for (const std::string word : {"CQ", "DE", "TEK", "E", "QTC"}) {
    AudioQueue = WordBlocks(word);
    for (const audioBlock& b : AudioQueue) {
      expected.insert(expected.end(), b.samples.begin(), b.samples.end());
    }
    Flush();
  }
  // Let the last word play out and a stretch of silence follow it.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  while (EchoTasksRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  const std::vector<uint8_t> recorded = ReadFile(path);
  std::remove(path);
  // The stream's first non-zero sample lines up with the text's first one;
  // everything before it is the device's idle silence.
  const size_t lead = FirstNonZeroSample(expected);
  const size_t found = FirstNonZeroSample(recorded);
  ASSERT_GE(found, lead);
  const size_t start = found - lead;
  ASSERT_GE(recorded.size() - start, expected.size()) << "recording too short";
  size_t mismatch = 0;
  while (mismatch < expected.size() && recorded[start + mismatch] == expected[mismatch]) {
    ++mismatch;
  }
  EXPECT_EQ(mismatch, expected.size())
      << "first difference at sample " << mismatch / 2 << " of " << expected.size() / 2;
  std::lock_guard<std::mutex> guard(lock);
  EXPECT_EQ(echo, "CQ DE TEK E QTC ");
}

}  // namespace
}  // namespace kivo::morse
