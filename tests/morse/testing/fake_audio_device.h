// A fake sound device for tests. It plays the same way as the real device
// (started players back to back through a PlayerChain) on a thread of its
// own, in one of four modes chosen at any time:
//   - Fast: buffers are taken as fast as the players deliver them;
//   - RealTime: one buffer per buffer duration, like a real device;
//   - Stepped: the device asks for a buffer only when the test calls Step,
//     on the test's thread, so a test decides exactly when the device runs
//     and nothing depends on how threads are scheduled;
//   - Hang: players made now never take a sample and never finish (a dead
//     device, to prove the deadline).
// While recording, it keeps every byte the players delivered (in RealTime
// and Stepped also the silence between them).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "morse/audio_device.h"
#include "morse/player_chain.h"

namespace kivo::morse::testing {

class FakeAudioDevice : public AudioDevice {
 public:
  enum class Mode { Fast, RealTime, Stepped, Hang };

  // `bufferBytes`: the size of each device buffer.
  explicit FakeAudioDevice(size_t buffer_bytes = 512);
  ~FakeAudioDevice() override;

  // Takes effect for the next buffer: once it returns, the device thread
  // fills no buffer of the old mode.
  void SetMode(Mode mode);
  // Makes CreateContext fail with `error`.
  void FailOpen(std::string error) { open_error_ = std::move(error); }
  int ContextsCreated() const { return contexts_.load(); }

  void StartRecording();
  std::vector<uint8_t> TakeRecording();

  // Stepped mode: the device asks for `buffers` buffers, one after the
  // other, on the calling thread.
  void Step(int buffers = 1);
  // Stepped mode: one buffer, which the device asks for at `at` (the moment
  // its play position is stamped with), so a test fixes the clock too.
  void StepAt(std::chrono::steady_clock::time_point at);
  // The samples the device holds ahead of each buffer it asks for (0 unless
  // set). After CreateContext.
  void SetOutputLatency(int64_t samples);
  // Players started so far (Hang players not counted), and the last one.
  int PlayersStarted() const { return started_.load(); }
  std::shared_ptr<AudioPlayer> LastStarted() const;

  Status CreateContext(const AudioFormat& format) override;
  std::shared_ptr<AudioPlayer> NewPlayer(std::shared_ptr<AudioReader> reader) override;
  // 100 ms: roomy enough that a test thread delayed by a loaded machine
  // still queues the next word before the fake device runs dry.
  int64_t LeadSamples() const override { return 4800; }

 private:
  class CountingPlayer;
  void Run();
  // One device buffer: Fill, and record it. Under fill_lock_.
  void FillOne(std::vector<uint8_t>& buffer, bool keep_silence,
               std::chrono::steady_clock::time_point at);

  const size_t buffer_bytes_;
  std::string open_error_;
  std::atomic<Mode> mode_{Mode::Fast};
  std::atomic<int> contexts_{0};
  std::unique_ptr<PlayerChain> chain_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
  // Serialises Fill between the device thread and Step.
  std::mutex fill_lock_;

  std::atomic<int> started_{0};
  mutable std::mutex last_lock_;
  std::shared_ptr<AudioPlayer> last_;  // guarded by last_lock_

  std::mutex record_lock_;
  bool recording_ = false;         // guarded by record_lock_
  std::vector<uint8_t> recorded_;  // guarded by record_lock_
  size_t last_delivered_ = 0;      // guarded by fill_lock_
};

// The process's fake device, installed with SetAudioDevice and opened with
// InitAudio on first use (so AudioReady is on). Reset to Fast mode, not
// recording, StopRequested off, on every call.
FakeAudioDevice& InstalledFakeDevice();

}  // namespace kivo::morse::testing
