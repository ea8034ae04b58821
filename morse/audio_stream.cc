#include "morse/audio_stream.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "base/worker.h"

namespace kivo::morse {

std::vector<audioBlock> AudioQueue;
std::atomic<bool> AudioReady{false};
std::atomic<bool> StopRequested{false};
std::atomic<bool> Paused{false};

namespace {

using Clock = std::chrono::steady_clock;

// Set on the main thread before any worker exists; only read afterwards.
EngineHooks hooks;
// Never destroyed: the device's audio thread runs until the process ends,
// so the device must outlive static destruction.
AudioDevice* device = nullptr;

std::atomic<int> echo_tasks{0};

// How many times RequestStop was called, so that a reader can tell a stop
// made after it began from one left set by an earlier session.
std::atomic<uint64_t> stop_requests{0};

// The player of the last Flush and its deadline, for Drain. Session
// runner's thread only.
std::shared_ptr<AudioPlayer> last_player;
Clock::time_point last_deadline;
// When the word handed back last will have reached the device but for about
// a buffer, so that the next word's first sample cannot come before: its
// echo task need not look for it sooner. The zero time after a stop or at
// the end of a session. Session runner's thread only.
Clock::time_point next_word_due;

// A word handed to the device, and the last of its blocks its echo task
// reported (-1: none yet; written by the echo task).
struct FlushedWord {
  std::shared_ptr<const std::vector<audioBlock>> Blocks;
  std::shared_ptr<AudioPlayer> Player;
  std::shared_ptr<std::atomic<int>> Reported;
};
// The last two words of the session: a stop can cut the tail of the word
// before the last, which may still be sounding when the last one starts.
// Session runner's thread only. Never destroyed: a runner still playing at
// exit may use it after static destruction has begun.
std::vector<FlushedWord>& RecentWords() {
  static auto* words = new std::vector<FlushedWord>();
  return *words;
}

// Flush's wait loop looks at the player every kPoll while the hand-over is
// near (the word is not much longer than what is left of it beyond the
// device's lead), so that a short word is handed over as soon as the device
// takes it. Before that it looks every kFarPoll. It does not look for the
// word's first sample before the previous word is nearly delivered, and
// once the device has been seen to play the word in real time it sleeps
// right up to the moment the hand-over is due: each look is a wake-up of
// the session worker, and wake-ups are most of what the program spends
// while playing.
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr auto kFarPoll = std::chrono::milliseconds(20);
constexpr int64_t kFarSamples = 2 * kFarPoll.count() * kAudioSampleRate / 1000;
// A stop through RequestStop wakes every wait at once. A stop stored
// straight into StopRequested is seen at the next look, at most this long
// after it: every look is a wake-up, so a sleep is cut only this often.
constexpr auto kStopLook = std::chrono::seconds(1);
// How often the echo task looks whether its word has reached the device. The
// word waits behind the tail of the previous one (the device's lead, a few
// hundred milliseconds); the first sample's time is recorded by the device,
// so a coarser look only delays the first report by up to this much.
constexpr auto kFirstSamplePoll = std::chrono::milliseconds(10);

// Wakes the waits below when RequestStop sets the stop.
std::mutex stop_lock;
std::condition_variable stop_signal;

int64_t SampleCount(const audioBlock& block) {
  return static_cast<int64_t>(block.samples.size() / 2);
}

// How long `samples` samples sound at the stream's rate.
Clock::duration SamplesDuration(int64_t samples) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(samples * 1'000'000'000 / kAudioSampleRate));
}

// The samples that sound in the time from `from` to `to` at the stream's rate.
int64_t SamplesSince(Clock::time_point from, Clock::time_point to) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count();
  return ns <= 0 ? 0 : int64_t(ns / 1000) * kAudioSampleRate / 1'000'000;
}

// Sleeps until `until`; false when a stop came first (at once after
// RequestStop, within kStopLook after a plain store).
bool SleepUntilUnlessStopped(Clock::time_point until) {
  std::unique_lock<std::mutex> lock(stop_lock);
  for (;;) {
    if (StopRequested.load()) return false;
    const auto now = Clock::now();
    if (now >= until) return true;
    stop_signal.wait_until(lock, std::min(until, now + kStopLook));
  }
}

// Reports every block that carries text as it begins to sound. Time counts
// from the moment the word's first sample reached the device, which may be
// later than Start when the word waits behind the tail of the previous one.
void RunEcho(SessionId session, std::shared_ptr<const std::vector<audioBlock>> blocks,
             std::shared_ptr<AudioPlayer> player, std::shared_ptr<std::atomic<int>> reported,
             Clock::time_point due) {
  Clock::time_point start;
  if (!SleepUntilUnlessStopped(due)) return;
  for (;;) {
    if (StopRequested.load()) return;
    if (auto first = player->FirstSampleTime()) {
      start = *first;
      break;
    }
    if (!player->IsPlaying()) {  // a stream without a single sample
      start = Clock::now();
      break;
    }
    if (!SleepUntilUnlessStopped(Clock::now() + kFirstSamplePoll)) return;
  }
  // Only the blocks that carry text are waited for; the others just add
  // their length.
  Clock::duration elapsed{0};
  for (size_t b = 0; b < blocks->size(); ++b) {
    const audioBlock& block = (*blocks)[b];
    if (!block.Char.empty()) {
      if (!SleepUntilUnlessStopped(start + elapsed)) return;
      if (hooks.OnCharPlayed) hooks.OnCharPlayed(session, block.Char, block.index);
      reported->store(static_cast<int>(b));
    }
    elapsed += SamplesDuration(SampleCount(block));
  }
}

// After a stop: the last character each recent word's echo reported, when
// the device played less than the whole of it.
void ReportCutCharacters(SessionId session) {
  const auto give_up = Clock::now() + std::chrono::seconds(2);
  while (echo_tasks.load() > 0 && Clock::now() < give_up) std::this_thread::sleep_for(kPoll);
  for (const FlushedWord& word : RecentWords()) {
    while (word.Player->IsPlaying() && Clock::now() < give_up) std::this_thread::sleep_for(kPoll);
    const int b = word.Reported->load();
    if (b < 0) continue;
    const audioBlock& block = (*word.Blocks)[static_cast<size_t>(b)];
    if (block.index < 0) continue;  // the word gap: every character sounded
    if (CharacterEndSample(*word.Blocks, static_cast<size_t>(b)) <= word.Player->SamplesPlayed()) {
      continue;
    }
    if (hooks.OnCharCut) hooks.OnCharCut(session, block.Char, block.index);
  }
}

void ReportFatal(SessionId session) {
  if (hooks.OnFatal) {
    hooks.OnFatal(session, kAudioDeadMessage);
  } else {
    std::_Exit(1);
  }
}

}  // namespace

int64_t CharacterEndSample(const std::vector<audioBlock>& blocks, size_t block) {
  int64_t offset = 0;
  for (size_t b = 0; b < block; ++b) offset += SampleCount(blocks[b]);
  int64_t end = offset + SampleCount(blocks[block]);
  for (size_t b = block; b < blocks.size(); ++b) {
    if (b > block && !blocks[b].Char.empty()) break;
    offset += SampleCount(blocks[b]);
    if (blocks[b].Tone) end = offset;
  }
  return end;
}

void InstallHooks(EngineHooks h) { hooks = std::move(h); }

void RequestStop() {
  {
    // Under the lock, so that no wait can check the flag, miss the store
    // and then miss the wake-up.
    std::lock_guard<std::mutex> lock(stop_lock);
    stop_requests.fetch_add(1);
    StopRequested.store(true);
  }
  stop_signal.notify_all();
}

void ReportWordPlayed(SessionId session, const std::string& word, bool matched) {
  if (hooks.OnWordPlayed) hooks.OnWordPlayed(session, word, matched);
}

void ReportStatus(SessionId session, const std::string& text) {
  if (hooks.OnStatus) hooks.OnStatus(session, text);
}

void SetAudioDevice(std::unique_ptr<AudioDevice> d) { device = d.release(); }

Status startAudioEngine() {
  if (!device) return Status::Error("no audio device installed");
  Status status = device->CreateContext(AudioFormat{kAudioSampleRate, 1});
  if (!status.ok()) return status;
  AudioReady.store(true);
  return Status::OK();
}

Status InitAudio() {
  static std::once_flag once;
  Status result;
  std::call_once(once, [&result] { result = startAudioEngine(); });
  return result;
}

int EchoTasksRunning() { return echo_tasks.load(); }

std::shared_ptr<AudioPlayer> StartSound(std::vector<audioBlock> blocks) {
  if (!AudioReady.load() || !device || blocks.empty()) return nullptr;
  auto shared = std::make_shared<const std::vector<audioBlock>>(std::move(blocks));
  std::shared_ptr<AudioPlayer> player =
      device->NewPlayer(std::make_shared<gaplessReader>(shared, gaplessReader::Stops::kLaterOnly));
  player->Start();
  return player;
}

std::shared_ptr<AudioPlayer> StartDevicePlayer(std::shared_ptr<AudioReader> reader) {
  if (!AudioReady.load() || !device || !reader) return nullptr;
  std::shared_ptr<AudioPlayer> player = device->NewPlayer(std::move(reader));
  player->Start();
  return player;
}

void Flush(SessionId session) {
  std::vector<audioBlock> queue;
  queue.swap(AudioQueue);
  if (!AudioReady.load() || !device || queue.empty()) return;

  int64_t samples = 0;
  for (const audioBlock& block : queue) samples += SampleCount(block);
  const auto deadline = Clock::now() + SamplesDuration(samples) + std::chrono::seconds(5);

  // The reader (on the audio thread) and the echo task share the list.
  auto blocks = std::make_shared<const std::vector<audioBlock>>(std::move(queue));
  std::shared_ptr<AudioPlayer> player = device->NewPlayer(std::make_shared<gaplessReader>(blocks));
  player->Start();

  auto reported = std::make_shared<std::atomic<int>>(-1);
  std::vector<FlushedWord>& recent = RecentWords();
  if (recent.size() == 2) recent.erase(recent.begin());
  recent.push_back({blocks, player, reported});
  echo_tasks.fetch_add(1);
  worker::Start(
      "echo",
      [session, blocks, player, reported, due = next_word_due] {
        RunEcho(session, blocks, player, reported, due);
        echo_tasks.fetch_sub(1);
      },
      [](const std::string&) { echo_tasks.fetch_sub(1); });

  last_player = player;
  last_deadline = deadline;
  const int64_t lead = device->LeadSamples();
  // The word waits behind the tail of the previous one: the device cannot
  // take its first sample before then.
  if (next_word_due < deadline) (void)SleepUntilUnlessStopped(next_word_due);
  while (player->IsPlaying() && !StopRequested.load()) {
    // Hand back early enough for the next word to join without a gap, but
    // only once the device is really taking this word: a device that never
    // starts it must still run into the deadline, however short the word.
    // "Taking" is the first sample reaching the device, not a sample played
    // out: played-out counts only move when the device asks for its next
    // buffer, and a word that ends in that very buffer (a word spanning
    // just two buffers) would then find no next word queued behind it.
    const std::optional<Clock::time_point> first = player->FirstSampleTime();
    const int64_t played = player->SamplesPlayed();
    if (first && samples - played <= lead) {
      next_word_due =
          Clock::now() + SamplesDuration(std::max<int64_t>(samples - played - lead / 3, 0));
      return;
    }
    const auto now = Clock::now();
    if (now > deadline) ReportFatal(session);
    // The next look. Once the device takes the word, it reaches the
    // hand-over point at first + (samples - lead) at the stream's rate: no
    // look before shortly ahead of that can find it there. That holds for a
    // device seen to play in real time for a while (not one that runs
    // ahead, as a test's fast device does). A device that stalls meanwhile
    // (a lost output) is found behind at that look and polled from then on.
    auto next = now + (samples - played - lead > kFarSamples ? kFarPoll : kPoll);
    if (first && now - *first >= kFarPoll && played <= SamplesSince(*first, now) + lead / 3) {
      next = std::max(next, *first + SamplesDuration(samples - lead) - kFarPoll);
    }
    if (now <= deadline) next = std::min(next, deadline + kPoll);
    (void)SleepUntilUnlessStopped(next);
  }
  next_word_due = {};  // played out or stopped: nothing for a next word to wait behind
}

void Drain(SessionId session) {
  std::shared_ptr<AudioPlayer> player = std::move(last_player);
  last_player.reset();
  next_word_due = {};
  if (!player) return;
  // After a stop too: the reader answers end of stream at its next call, so
  // the device lets go of the word within a buffer or two, and only then may
  // a new session clear the stop for its own words.
  while (player->IsPlaying()) {
    if (Clock::now() > last_deadline) ReportFatal(session);
    std::this_thread::sleep_for(kPoll);
  }
  if (StopRequested.load()) ReportCutCharacters(session);
  RecentWords().clear();
}

gaplessReader::gaplessReader(std::shared_ptr<const std::vector<audioBlock>> blocks, Stops stops)
    : blocks_(std::move(blocks)), stops_(stops) {
  if (stops_ == Stops::kLaterOnly) {
    stopsBefore_ = stop_requests.load();
    stoppedBefore_ = StopRequested.load();
  }
}

AudioReader::Result gaplessReader::Read(std::span<uint8_t> buffer) {
  if (StopRequested.load(std::memory_order_relaxed)) {
    if (stops_ == Stops::kAny || !stoppedBefore_ ||
        stop_requests.load(std::memory_order_relaxed) != stopsBefore_)
      return {0, true};
  }
  if (currentBlock_ >= blocks_->size()) return {0, true};
  const std::vector<uint8_t>& samples = (*blocks_)[currentBlock_].samples;
  const size_t n = std::min(samples.size() - offset_, buffer.size());
  if (n > 0) std::memcpy(buffer.data(), samples.data() + offset_, n);
  offset_ += n;
  if (offset_ >= samples.size()) {
    ++currentBlock_;
    offset_ = 0;
  }
  return {n, false};
}

}  // namespace kivo::morse
