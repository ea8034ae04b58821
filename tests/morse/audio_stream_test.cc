#include "morse/audio_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "tests/morse/testing/fake_audio_device.h"

namespace kivo::morse {
namespace {

using ::testing::ElementsAre;
using testing::FakeAudioDevice;
using testing::InstalledFakeDevice;
using ::testing::Pair;
using Clock = std::chrono::steady_clock;

// `samples` bytes of distinct content: sample i of the block is base + i.
std::vector<uint8_t> Pcm(size_t samples, int base) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < samples; ++i) {
    const uint16_t v = static_cast<uint16_t>(base + static_cast<int>(i));
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  return out;
}

audioBlock Block(std::vector<uint8_t> pcm, std::string text = "", int index = 0) {
  return audioBlock{std::move(pcm), std::move(text), index};
}

audioBlock Tone(std::vector<uint8_t> pcm, std::string text = "", int index = 0) {
  return audioBlock{std::move(pcm), std::move(text), index, true};
}

// What the hooks saw. Installed once for the whole process, as the
// application does.
struct Reports {
  std::mutex Lock;
  std::vector<std::pair<std::string, int>> Chars;
  std::vector<std::pair<std::string, int>> Cuts;
  std::vector<std::string> Fatals;
};

Reports& Seen() {
  static Reports* reports = [] {
    auto* r = new Reports;
    EngineHooks hooks;
    hooks.OnCharPlayed = [r](SessionId, const std::string& text, int index) {
      std::lock_guard<std::mutex> lock(r->Lock);
      r->Chars.emplace_back(text, index);
    };
    hooks.OnCharCut = [r](SessionId, const std::string& text, int index) {
      std::lock_guard<std::mutex> lock(r->Lock);
      r->Cuts.emplace_back(text, index);
    };
    hooks.OnFatal = [r](SessionId, const std::string& message) {
      std::lock_guard<std::mutex> lock(r->Lock);
      r->Fatals.push_back(message);
      // Let Flush return instead of exiting, after a few calls: a hook that
      // returns is called again at every poll while the player still plays.
      if (r->Fatals.size() >= 3) RequestStop();
    };
    InstallHooks(std::move(hooks));
    return r;
  }();
  return *reports;
}

class AudioStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Seen();
    WaitEchoes();
    fake_ = &InstalledFakeDevice();
    std::lock_guard<std::mutex> lock(Seen().Lock);
    Seen().Chars.clear();
    Seen().Cuts.clear();
    Seen().Fatals.clear();
  }
  void TearDown() override {
    RequestStop();
    WaitEchoes();
    StopRequested.store(false);
  }
  static void WaitEchoes() {
    while (EchoTasksRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Plays `words` as a session does: Flush per word on a runner thread of
  // its own, then Drain, then at once a stop (the application's answer to
  // the session's "STOP"). The device is stepped from here, and only while
  // the runner waits for it: it is never asked for a buffer between Flush
  // handing a word back and the next word being started, so what reaches
  // it depends on no thread scheduling. Returns the whole recording.
  std::vector<uint8_t> PlayStepped(const std::vector<std::vector<audioBlock>>& words) {
    fake_->SetMode(FakeAudioDevice::Mode::Stepped);
    fake_->StartRecording();
    const int started_before = fake_->PlayersStarted();
    std::atomic<size_t> flushed{0};
    std::atomic<bool> done{false};
    std::thread runner([&] {
      for (const std::vector<audioBlock>& word : words) {
        AudioQueue = word;
        Flush();
        flushed.fetch_add(1);
      }
      Drain();
      RequestStop();
      done.store(true);
    });
    for (size_t w = 0; w < words.size(); ++w) {
      while (fake_->PlayersStarted() < started_before + static_cast<int>(w) + 1) {
        std::this_thread::yield();
      }
      const std::shared_ptr<AudioPlayer> player = fake_->LastStarted();
      int64_t samples = 0;
      for (const audioBlock& b : words[w]) samples += static_cast<int64_t>(b.samples.size() / 2);
      // Flush hands the word back once the device has taken its first
      // sample and its unplayed rest is within the device's lead; until
      // then the device plays on. The wait for Flush is bounded only so
      // that a Flush holding on too long shows as a gap in the recording
      // instead of a hung test.
      while (flushed.load() <= w) {
        const bool taken = player->FirstSampleTime().has_value();
        if (taken && samples - player->SamplesPlayed() <= fake_->LeadSamples()) {
          const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (flushed.load() <= w && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::yield();
          }
          if (flushed.load() > w) break;
        }
        fake_->Step();
      }
    }
    // Drain: the device plays on until the last word has played out.
    while (!done.load()) {
      if (!fake_->LastStarted()->IsPlaying()) {
        while (!done.load()) std::this_thread::yield();
        break;
      }
      fake_->Step();
    }
    runner.join();
    fake_->Step(2);
    return fake_->TakeRecording();
  }

  FakeAudioDevice* fake_ = nullptr;
};

// The recording without the device's silence (zero samples) before the
// first and after the last sample of the stream.
std::vector<uint8_t> WithoutSilenceAround(const std::vector<uint8_t>& pcm) {
  size_t begin = 0;
  size_t end = pcm.size();
  while (begin + 1 < end && pcm[begin] == 0 && pcm[begin + 1] == 0) begin += 2;
  while (end >= begin + 2 && pcm[end - 1] == 0 && pcm[end - 2] == 0) end -= 2;
  return std::vector<uint8_t>(pcm.begin() + static_cast<std::ptrdiff_t>(begin),
                              pcm.begin() + static_cast<std::ptrdiff_t>(end));
}

// Reads until end of stream with a buffer of `bufferBytes`; the sizes read.
std::vector<size_t> ReadSizes(gaplessReader& reader, size_t buffer_bytes,
                              std::vector<uint8_t>* all) {
  std::vector<uint8_t> buffer(buffer_bytes);
  std::vector<size_t> sizes;
  for (int calls = 0; calls < 100; ++calls) {
    AudioReader::Result r = reader.Read(buffer);
    if (r.EndOfStream) {
      EXPECT_EQ(r.Bytes, 0u);
      return sizes;
    }
    sizes.push_back(r.Bytes);
    all->insert(all->end(), buffer.begin(), buffer.begin() + r.Bytes);
  }
  ADD_FAILURE() << "no end of stream";
  return sizes;
}

TEST(GaplessReaderTest, ReadsEachBlockInChunksNeverMixingTwoBlocks) {
  struct Case {
    std::vector<size_t> BlockBytes;
    size_t Buffer;
    std::vector<size_t> Reads;
  };
  const Case cases[] = {
      {{250}, 100, {100, 100, 50}}, {{250, 100}, 100, {100, 100, 50, 100}},
      {{0, 4, 0}, 100, {0, 4, 0}},  // an empty block: one empty read, no end
      {{6, 6}, 4, {4, 2, 4, 2}},    {{}, 100, {}},
  };
  for (const Case& c : cases) {
    auto blocks = std::make_shared<std::vector<audioBlock>>();
    std::vector<uint8_t> expected;
    int base = 0;
    for (size_t bytes : c.BlockBytes) {
      blocks->push_back(Block(Pcm(bytes / 2, base)));
      expected.insert(expected.end(), blocks->back().samples.begin(), blocks->back().samples.end());
      base += 1000;
    }
    gaplessReader reader(blocks);
    std::vector<uint8_t> all;
    EXPECT_EQ(ReadSizes(reader, c.Buffer, &all), c.Reads);
    EXPECT_EQ(all, expected);
    // After the last block every read is end of stream.
    std::vector<uint8_t> buffer(c.Buffer);
    EXPECT_TRUE(reader.Read(buffer).EndOfStream);
  }
}

TEST(GaplessReaderTest, StopEndsTheStreamAtOnceWithBlocksLeft) {
  auto blocks = std::make_shared<std::vector<audioBlock>>();
  blocks->push_back(Block(Pcm(100, 0)));
  blocks->push_back(Block(Pcm(100, 0)));
  gaplessReader reader(blocks);
  std::vector<uint8_t> buffer(50);
  EXPECT_EQ(reader.Read(buffer).Bytes, 50u);
  StopRequested.store(true);
  AudioReader::Result r = reader.Read(buffer);
  StopRequested.store(false);
  EXPECT_EQ(r.Bytes, 0u);
  EXPECT_TRUE(r.EndOfStream);
}

TEST_F(AudioStreamTest, EmptyQueueReturnsAtOnceWithoutPlayerOrHook) {
  fake_->StartRecording();
  AudioQueue.clear();
  Flush();
  EXPECT_EQ(EchoTasksRunning(), 0);
  EXPECT_TRUE(fake_->TakeRecording().empty());
  std::lock_guard<std::mutex> lock(Seen().Lock);
  EXPECT_TRUE(Seen().Chars.empty());
}

TEST_F(AudioStreamTest, ConsecutiveWordsReachTheDeviceAsOneUnbrokenStream) {
  // Odd sizes so that words end in the middle of device buffers (256
  // samples); words shorter and longer than the lead (4 800 samples). No
  // sample of a word is 0, so any inserted device silence shows.
  struct Case {
    std::vector<std::vector<size_t>> Words;  // block sizes in samples
  };
  const Case cases[] = {
      {{{701, 0, 333}, {701, 0, 333}, {701, 0, 333}}},
      {{{5003, 999}, {333, 2501}, {17}}},
      {{{230, 230, 1612}}},  // one word at 250 wpm: a dit and its word gap
      // Words (longer than a buffer) whose samples all go out in the buffer
      // they start in and the next one: the next word must be there before
      // that second buffer.
      {{{300}, {300}, {150, 200}, {50}}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<audioBlock>> words;
    std::vector<uint8_t> expected;
    int base = 1;
    for (const std::vector<size_t>& sizes : c.Words) {
      std::vector<audioBlock>& word = words.emplace_back();
      for (size_t n : sizes) {
        word.push_back(Block(Pcm(n, base), "E", 0));
        expected.insert(expected.end(), word.back().samples.begin(), word.back().samples.end());
        base += 7001;
      }
      word.push_back(Block(Pcm(0, 0)));
    }
    const std::vector<uint8_t> recorded = PlayStepped(words);
    // Every word back to back, the last one to its very last sample.
    EXPECT_EQ(WithoutSilenceAround(recorded), expected) << c.Words.size() << " words";
    EXPECT_TRUE(AudioQueue.empty());
    StopRequested.store(false);
    WaitEchoes();
  }
}

TEST_F(AudioStreamTest, DrainWithoutAnOutstandingWordReturnsAtOnce) {
  Drain();
  AudioQueue.clear();
  Flush();  // an empty queue starts no player
  Drain();
  SUCCEED();
}

TEST_F(AudioStreamTest, EchoReportsEveryTextBlockInOrderWithItsIndex) {
  fake_->SetMode(FakeAudioDevice::Mode::RealTime);
  // "AB": A's first element, element gap, A's second element, character gap,
  // B's first element, its later elements, then the word gap.
  AudioQueue = {Block(Pcm(480, 0), "A", 0), Block(Pcm(480, 0)),          Block(Pcm(1440, 0)),
                Block(Pcm(1440, 0)),        Block(Pcm(1440, 0), "B", 1), Block(Pcm(480, 0)),
                Block(Pcm(480, 0)),         Block(Pcm(3360, 0), " ", -1)};
  Flush();
  WaitEchoes();
  std::lock_guard<std::mutex> lock(Seen().Lock);
  EXPECT_THAT(Seen().Chars, ElementsAre(Pair("A", 0), Pair("B", 1), Pair(" ", -1)));
}

TEST_F(AudioStreamTest, StopEndsFlushAndEchoEarly) {
  fake_->SetMode(FakeAudioDevice::Mode::RealTime);
  // Ten seconds of sound with a report every second.
  for (int i = 0; i < 10; ++i) AudioQueue.push_back(Block(Pcm(48000, 0), "E", i));
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RequestStop();
  });
  const auto start = Clock::now();
  Flush();
  const auto took = Clock::now() - start;
  stopper.join();
  WaitEchoes();
  EXPECT_LT(took, std::chrono::seconds(5));
  std::lock_guard<std::mutex> lock(Seen().Lock);
  EXPECT_LT(Seen().Chars.size(), 10u);
}

TEST(CharacterEndSampleTest, TheLastToneOfTheCharacter) {
  // "AB" as the word synthesis makes it: A = tone, gap, tone, character gap;
  // B = tone, gap, tone; word gap.
  const std::vector<audioBlock> word = {
      Tone(Pcm(10, 0), "A", 0), Block(Pcm(10, 0), "", 0),   Tone(Pcm(30, 0), "", 0),
      Block(Pcm(30, 0), "", 0), Tone(Pcm(30, 0), "B", 1),   Block(Pcm(10, 0), "", 1),
      Tone(Pcm(10, 0), "", 1),  Block(Pcm(70, 0), " ", -1),
  };
  EXPECT_EQ(CharacterEndSample(word, 0), 50);   // A's character gap is not A
  EXPECT_EQ(CharacterEndSample(word, 4), 130);  // B ends before the word gap
  // Blocks without tone marks: the text block itself.
  const std::vector<audioBlock> plain = {Block(Pcm(10, 0), "E", 0), Block(Pcm(30, 0))};
  EXPECT_EQ(CharacterEndSample(plain, 0), 10);
}

// A stop cuts the character that is sounding: Drain reports it, once its
// echo has. A stop in the gap after a character cuts nothing. Tones of two
// seconds leave a second either side of each stop.
TEST_F(AudioStreamTest, AStopReportsTheCharacterItCut) {
  fake_->SetMode(FakeAudioDevice::Mode::RealTime);
  const struct {
    int StopAfterMs;  // after the first character's report
    std::vector<std::pair<std::string, int>> Cuts;
  } cases[] = {
      {1000, {{"T", 0}}},  // within T's two-second tone
      {3000, {}},          // within the gap between T and E
  };
  for (const auto& c : cases) {
    {
      std::lock_guard<std::mutex> lock(Seen().Lock);
      Seen().Chars.clear();
      Seen().Cuts.clear();
    }
    std::thread runner([] {
      AudioQueue = {Tone(Pcm(96000, 0), "T", 0), Block(Pcm(96000, 0), "", 0),
                    Tone(Pcm(96000, 0), "E", 1), Block(Pcm(96000, 0), " ", -1)};
      Flush();
      Drain();
    });
    const auto give_up = Clock::now() + std::chrono::seconds(20);
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(Seen().Lock);
        if (!Seen().Chars.empty() || Clock::now() > give_up) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(c.StopAfterMs));
    RequestStop();
    runner.join();
    WaitEchoes();
    StopRequested.store(false);
    std::lock_guard<std::mutex> lock(Seen().Lock);
    EXPECT_THAT(Seen().Chars, ElementsAre(Pair("T", 0))) << c.StopAfterMs;
    EXPECT_EQ(Seen().Cuts, c.Cuts) << c.StopAfterMs;
  }
}

TEST_F(AudioStreamTest, RequestStopEndsAFlushThatWouldOtherwiseRunIntoTheDeadline) {
  fake_->SetMode(FakeAudioDevice::Mode::Hang);
  AudioQueue = {Block(Pcm(4800, 0), "E", 0)};
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RequestStop();
  });
  Flush();
  stopper.join();
  EXPECT_TRUE(StopRequested.load());
  std::lock_guard<std::mutex> lock(Seen().Lock);
  EXPECT_TRUE(Seen().Fatals.empty());
}

TEST_F(AudioStreamTest, DeviceThatNeverFinishesCallsOnFatalAfterTheDeadline) {
  fake_->SetMode(FakeAudioDevice::Mode::Hang);
  // 0.1 s, no longer than the device lead: a short word on a dead device must
  // still run into the deadline (5.1 s).
  AudioQueue = {Block(Pcm(4800, 0), "E", 0)};
  const auto start = Clock::now();
  Flush();
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(5100));
  std::lock_guard<std::mutex> lock(Seen().Lock);
  EXPECT_THAT(Seen().Fatals,
              ElementsAre("Audio hardware dead! The OS audio bridge stopped responding.",
                          "Audio hardware dead! The OS audio bridge stopped responding.",
                          "Audio hardware dead! The OS audio bridge stopped responding."));
}

TEST(FlushDeathTest, WithoutOnFatalADeadDeviceEndsTheProcessWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallHooks(EngineHooks{});
        InstalledFakeDevice().SetMode(FakeAudioDevice::Mode::Hang);
        AudioQueue = {Block(Pcm(480, 0), "E", 0)};
        Flush();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(InitAudioTest, BodyRunsOncePerProcessEvenAfterAFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto device = std::make_unique<FakeAudioDevice>();
        FakeAudioDevice* fake = device.get();
        fake->FailOpen("no output device");
        SetAudioDevice(std::move(device));
        const Status first = InitAudio();
        const Status second = InitAudio();
        const bool ok = !first.ok() && first.message() == "no output device" && second.ok() &&
                        fake->ContextsCreated() == 1 && !AudioReady.load();
        std::_Exit(ok ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kivo::morse
