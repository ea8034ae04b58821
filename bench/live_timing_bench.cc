// Live timing through the real SDL device, recorded by SDL's disk driver in
// real time: a session of words synthesised one at a time just before each
// Flush, as the session runner does.
//
// Reports
//   - samples inserted between words (the recording against the synthesised
//     stream; target 0), and samples dropped or changed inside words;
//   - how early (negative) or late each word's first echo report comes
//     relative to the moment the word's first sample was recorded: median and
//     worst. The recording's clock comes from watching the file grow (see
//     playedAt below); the driver writes one buffer per buffer duration.
//
// Usage: live_timing_bench [words=50] [wpm=30]
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "morse/audio_stream.h"
#include "morse/sdl/sdl_audio_device.h"
#include "morse/signal_generator.h"

using namespace kivo::morse;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int64_t kBufferSamples = 4096;  // the SDL device's buffer

const char* kCodes[] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                        ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                        "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};

std::vector<audioBlock> WordBlocks(const std::string& word, int64_t dit) {
  SignalGenerator signal;
  std::vector<audioBlock> blocks;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i > 0) blocks.push_back({signal.SilencePCM(3 * dit), "", 0});
    const std::string code = kCodes[word[i] - 'A'];
    for (size_t e = 0; e < code.size(); ++e) {
      if (e > 0) blocks.push_back({signal.SilencePCM(dit), "", 0});
      audioBlock tone{signal.TonePCM(code[e] == '.' ? dit : 3 * dit, 700, 0.5), "", 0};
      if (e == 0) tone = {std::move(tone.samples), std::string(1, word[i]), static_cast<int>(i)};
      blocks.push_back(std::move(tone));
    }
  }
  blocks.push_back({signal.SilencePCM(7 * dit), " ", -1});
  return blocks;
}

struct Growth {
  Clock::time_point At;
  int64_t Samples;  // file length in samples
};

}  // namespace

int main(int argc, char** argv) {
  const int words = argc > 1 ? std::atoi(argv[1]) : 50;
  const double wpm = argc > 2 ? std::atof(argv[2]) : 30;
  const int64_t dit = static_cast<int64_t>(1.2 / wpm * 48000);

  char path[] = "/tmp/kivo_live_timing_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 1;
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);

  std::mutex lock;
  std::vector<Clock::time_point> echo_at(words);
  std::atomic<int> word_no{0};
  EngineHooks hooks;
  // The first letter's report marks the word's echo; the word gap's report
  // moves on to the next word.
  hooks.OnCharPlayed = [&](SessionId, const std::string&, int index) {
    if (index == -1) {
      word_no.fetch_add(1);
    } else if (index == 0) {
      std::lock_guard<std::mutex> guard(lock);
      const int w = word_no.load();
      if (w < words && echo_at[w] == Clock::time_point{}) echo_at[w] = Clock::now();
    }
  };
  InstallHooks(std::move(hooks));
  SetAudioDevice(sdl::NewSDLAudioDevice());
  if (kivo::Status s = InitAudio(); !s.ok()) {
    std::fprintf(stderr, "InitAudio: %s\n", s.message().c_str());
    return 1;
  }

  // Watch the recording grow.
  std::vector<Growth> growth;
  std::atomic<bool> watching{true};
  std::thread watcher([&] {
    int64_t last = -1;
    while (watching.load()) {
      struct stat st {};
      if (stat(path, &st) == 0 && st.st_size / 2 != last) {
        last = st.st_size / 2;
        growth.push_back({Clock::now(), last});
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });

  std::mt19937 rng(12345);
  std::vector<uint8_t> expected;
  std::vector<int64_t> word_start;  // sample offset of each word in the stream
  for (int w = 0; w < words; ++w) {
    std::string word;
    const int letters = 2 + static_cast<int>(rng() % 3);
    for (int i = 0; i < letters; ++i) word += static_cast<char>('A' + rng() % 26);
    AudioQueue = WordBlocks(word, dit);
    word_start.push_back(static_cast<int64_t>(expected.size() / 2));
    for (const audioBlock& b : AudioQueue) {
      expected.insert(expected.end(), b.samples.begin(), b.samples.end());
    }
    Flush();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  while (EchoTasksRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  watching.store(false);
  watcher.join();

  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> rec((std::istreambuf_iterator<char>(in)), {});
  std::remove(path);

  // Align word by word: each word is searched from where the previous one
  // ended; anything skipped over counts as inserted.
  const auto sample = [](const std::vector<uint8_t>& v, int64_t i) {
    return static_cast<int16_t>(v[2 * i] | (v[2 * i + 1] << 8));
  };
  const int64_t rec_samples = static_cast<int64_t>(rec.size() / 2);
  int64_t pos = 0;
  while (pos < rec_samples && sample(rec, pos) == 0) ++pos;
  // The stream's first sample is 0 (a tone starts at phase 0): step back to it.
  int64_t first_non_zero = 0;
  while (sample(expected, first_non_zero) == 0) ++first_non_zero;
  pos -= first_non_zero;
  int64_t inserted = 0, differing = 0;
  std::vector<int64_t> recorded_start;
  for (int w = 0; w < words; ++w) {
    const int64_t begin = word_start[w];
    const int64_t end =
        w + 1 < words ? word_start[w + 1] : static_cast<int64_t>(expected.size() / 2);
    const int64_t probe = std::min<int64_t>(64, end - begin);
    int64_t at = pos;
    auto matches = [&](int64_t p) {
      if (p + probe > rec_samples) return false;
      for (int64_t i = 0; i < probe; ++i) {
        if (sample(rec, p + i) != sample(expected, begin + i)) return false;
      }
      return true;
    };
    while (at + probe <= rec_samples && !matches(at)) ++at;
    if (at + probe > rec_samples) {
      std::printf("word %d not found in the recording\n", w);
      return 1;
    }
    inserted += at - pos;
    for (int64_t i = 0; i < end - begin && at + i < rec_samples; ++i) {
      if (sample(rec, at + i) != sample(expected, begin + i)) ++differing;
    }
    recorded_start.push_back(at);
    pos = at + (end - begin);
  }

  // Time at which recording sample s was played. A device buffer (8 192
  // bytes) is larger than the C stream's buffer, so the driver's write puts
  // each one into the file at once, right after the callback filled it: a
  // growth step is one buffer, and it sounds from the moment it appeared.
  auto played_at = [&](int64_t s) -> double {
    for (const Growth& g : growth) {
      if (g.Samples > s) {
        return std::chrono::duration<double>(g.At.time_since_epoch()).count() +
               static_cast<double>(s % kBufferSamples) / 48000;
      }
    }
    return 0;
  };
  if (std::getenv("KIVO_BENCH_GROWTH")) {
    for (size_t i = 1; i < growth.size() && i < 12; ++i) {
      std::printf(
          "growth +%lld samples after %.2f ms\n",
          static_cast<long long>(growth[i].Samples - growth[i - 1].Samples),
          std::chrono::duration<double, std::milli>(growth[i].At - growth[i - 1].At).count());
    }
  }
  std::vector<double> offsets_ms;
  for (int w = 0; w < words; ++w) {
    if (echo_at[w] == Clock::time_point{}) continue;
    const double echo = std::chrono::duration<double>(echo_at[w].time_since_epoch()).count();
    offsets_ms.push_back((echo - played_at(recorded_start[w])) * 1000);
  }
  std::vector<double> sorted = offsets_ms;
  std::sort(sorted.begin(), sorted.end());
  double worst = 0;
  for (double o : offsets_ms) worst = std::abs(o) > std::abs(worst) ? o : worst;
  const double seconds = static_cast<double>(expected.size() / 2) / 48000;
  std::printf("words: %d at %g wpm, %.1f s of sound\n", words, wpm, seconds);
  std::printf("samples inserted between words: %lld\n", static_cast<long long>(inserted));
  std::printf("samples differing inside words: %lld\n", static_cast<long long>(differing));
  std::printf("echo reports: %zu of %d words\n", offsets_ms.size(), words);
  if (!sorted.empty()) {
    std::printf(
        "echo offset vs recorded first sample: median %+.2f ms, worst %+.2f ms "
        "(min %+.2f, max %+.2f)\n",
        sorted[sorted.size() / 2], worst, sorted.front(), sorted.back());
  }
  return inserted == 0 && differing == 0 ? 0 : 1;
}
