// Word joins under full CPU load: how many samples of device silence get
// inserted between consecutive words when every core is busy, for each lead
// (how many device buffers before a word's end Flush hands it back so that
// the next word can be synthesised and started).
//
// The device is a real-time one like the SDL device: a thread of its own
// asks for one buffer of 1 024 samples every 21.3 ms (48 000 Hz) and plays
// the started players through a PlayerChain, recording every sample. The
// session side is the engine's own Flush and Drain, with each word
// synthesised just before its Flush as the session runner does. The load
// generator keeps one busy thread per core (at the same priority) running
// for the whole round.
//
// Reports per lead and load: words, inserted samples (device silence inside
// the stream; target 0), changed samples (target 0), and the samples missing
// at the end of the stream (target 0).
//
// Usage: word_join_load_bench [words=30] [wpm=250]
// With KIVO_BENCH_WHERE set, also prints where in the stream the first
// inserted sample of each round lies.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "morse/audio_device.h"
#include "morse/audio_stream.h"
#include "morse/player_chain.h"
#include "morse/signal_generator.h"

using namespace kivo::morse;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int64_t kBufferSamples = 1024;

// A paced device whose lead can be changed between rounds.
class PacedDevice : public AudioDevice {
 public:
  ~PacedDevice() override {
    quit_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  kivo::Status CreateContext(const AudioFormat& format) override {
    chain_ = std::make_unique<PlayerChain>(format.SampleRate);
    thread_ = std::thread([this] { Run(); });
    return kivo::Status::OK();
  }
  std::shared_ptr<AudioPlayer> NewPlayer(std::shared_ptr<AudioReader> reader) override {
    return chain_->NewPlayer(std::move(reader));
  }
  int64_t LeadSamples() const override { return lead_buffers_.load() * kBufferSamples; }

  void SetLeadBuffers(int64_t n) { lead_buffers_.store(n); }
  void StartRecording() {
    std::lock_guard<std::mutex> lock(lock_);
    recorded_.clear();
    recording_ = true;
  }
  std::vector<int16_t> TakeRecording() {
    std::lock_guard<std::mutex> lock(lock_);
    recording_ = false;
    return std::move(recorded_);
  }

 private:
  void Run() {
    std::vector<uint8_t> buffer(2 * kBufferSamples);
    const auto period = std::chrono::nanoseconds(kBufferSamples * 1'000'000'000 / 48000);
    auto next = Clock::now();
    while (!quit_.load()) {
      chain_->Fill(buffer, Clock::now());
      {
        std::lock_guard<std::mutex> lock(lock_);
        if (recording_) {
          for (size_t i = 0; i < buffer.size(); i += 2) {
            recorded_.push_back(static_cast<int16_t>(buffer[i] | (buffer[i + 1] << 8)));
          }
        }
      }
      next += period;
      std::this_thread::sleep_until(next);
    }
  }

  std::unique_ptr<PlayerChain> chain_;
  std::atomic<int64_t> lead_buffers_{3};
  std::atomic<bool> quit_{false};
  std::thread thread_;
  std::mutex lock_;
  bool recording_ = false;
  std::vector<int16_t> recorded_;
};

const char* kCodes[] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                        ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                        "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};

// The blocks of one word as the session runner builds them.
void QueueWord(const std::string& word, int64_t dit) {
  SignalGenerator signal;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i > 0) AudioQueue.push_back({signal.SilencePCM(3 * dit), "", 0});
    const std::string code = kCodes[word[i] - 'A'];
    for (size_t e = 0; e < code.size(); ++e) {
      if (e > 0) AudioQueue.push_back({signal.SilencePCM(dit), "", 0});
      AudioQueue.push_back({signal.TonePCM(code[e] == '.' ? dit : 3 * dit, 700, 0.5),
                            e == 0 ? std::string(1, word[i]) : std::string(), static_cast<int>(i)});
    }
  }
  AudioQueue.push_back({signal.SilencePCM(7 * dit), " ", -1});
}

struct Outcome {
  int64_t Inserted = 0, Changed = 0, Missing = 0;
};

// Walks the recording against the expected stream: a device zero where the
// stream goes on is an inserted sample.
Outcome Compare(const std::vector<int16_t>& rec, const std::vector<int16_t>& expected) {
  Outcome o;
  size_t i = 0;
  while (i < rec.size() && rec[i] == 0) ++i;  // silence before the stream
  size_t j = 0;
  while (j < expected.size() && expected[j] == 0) ++j;
  for (; j < expected.size() && i < rec.size(); ++i) {
    if (rec[i] == expected[j]) {
      ++j;
    } else if (rec[i] == 0) {
      if (o.Inserted == 0 && std::getenv("KIVO_BENCH_WHERE")) {
        std::printf("first inserted sample at stream sample %zu of %zu\n", j, expected.size());
      }
      ++o.Inserted;
    } else {
      ++o.Changed;
      ++j;
    }
  }
  o.Missing = static_cast<int64_t>(expected.size() - j);
  return o;
}

Outcome Round(PacedDevice& device, int words, int64_t dit) {
  const char* list[] = {"PARIS", "TEST", "THE", "SOS", "E", "CQ", "DE", "QTH"};
  std::vector<int16_t> expected;
  device.StartRecording();
  for (int w = 0; w < words; ++w) {
    QueueWord(list[w % 8], dit);
    for (const audioBlock& b : AudioQueue) {
      for (size_t i = 0; i < b.samples.size(); i += 2) {
        expected.push_back(static_cast<int16_t>(b.samples[i] | (b.samples[i + 1] << 8)));
      }
    }
    Flush();
  }
  Drain();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  while (EchoTasksRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return Compare(device.TakeRecording(), expected);
}

}  // namespace

int main(int argc, char** argv) {
  const int words = argc > 1 ? std::atoi(argv[1]) : 30;
  const double wpm = argc > 2 ? std::atof(argv[2]) : 250;
  const int64_t dit = static_cast<int64_t>(1.2 / wpm * 48000);

  auto owned = std::make_unique<PacedDevice>();
  PacedDevice* device = owned.get();
  SetAudioDevice(std::move(owned));
  if (kivo::Status s = InitAudio(); !s.ok()) return 1;

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("words=%d wpm=%.0f buffer=%lld samples, load threads=%u\n", words, wpm,
              static_cast<long long>(kBufferSamples), cores);
  std::printf("%-6s %-5s %10s %9s %9s\n", "lead", "load", "inserted", "changed", "missing");
  for (const int64_t lead : {1, 2, 3, 4, 6}) {
    for (const bool load : {false, true}) {
      device->SetLeadBuffers(lead);
      std::atomic<bool> busy{load};
      std::vector<std::thread> burners;
      if (load) {
        for (unsigned c = 0; c < cores; ++c) {
          burners.emplace_back([&busy] {
            volatile uint64_t x = 0;
            while (busy.load(std::memory_order_relaxed)) x = x * 6364136223846793005ULL + 1;
          });
        }
      }
      const Outcome o = Round(*device, words, dit);
      busy.store(false);
      for (std::thread& t : burners) t.join();
      std::printf("%-6lld %-5s %10lld %9lld %9lld\n", static_cast<long long>(lead),
                  load ? "all" : "none", static_cast<long long>(o.Inserted),
                  static_cast<long long>(o.Changed), static_cast<long long>(o.Missing));
      std::fflush(stdout);
    }
  }
  return 0;
}
