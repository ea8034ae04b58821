#include "tests/morse/testing/fake_audio_device.h"

#include <chrono>

#include "morse/audio_stream.h"

namespace kivo::morse::testing {
namespace {

// A player of a dead device: started, never reads, never ends.
class HungPlayer : public AudioPlayer {
 public:
  explicit HungPlayer(std::shared_ptr<AudioReader> reader) : reader_(std::move(reader)) {}
  void Start() override { started_.store(true); }
  bool IsPlaying() const override { return started_.load(); }
  int64_t SamplesPlayed() const override { return 0; }
  std::optional<Clock::time_point> FirstSampleTime() const override { return std::nullopt; }
  std::optional<Clock::time_point> SampleTime(int64_t) const override { return std::nullopt; }

 private:
  std::shared_ptr<AudioReader> reader_;
  std::atomic<bool> started_{false};
};

}  // namespace

// A chain player that tells the device when it is started.
class FakeAudioDevice::CountingPlayer : public AudioPlayer {
 public:
  CountingPlayer(FakeAudioDevice* device, std::shared_ptr<AudioPlayer> inner)
      : device_(device), inner_(std::move(inner)) {}
  void Start() override {
    inner_->Start();
    {
      std::lock_guard<std::mutex> lock(device_->last_lock_);
      device_->last_ = inner_;
    }
    device_->started_.fetch_add(1);
  }
  bool IsPlaying() const override { return inner_->IsPlaying(); }
  int64_t SamplesPlayed() const override { return inner_->SamplesPlayed(); }
  std::optional<Clock::time_point> FirstSampleTime() const override {
    return inner_->FirstSampleTime();
  }
  std::optional<Clock::time_point> SampleTime(int64_t sample) const override {
    return inner_->SampleTime(sample);
  }

 private:
  FakeAudioDevice* const device_;
  const std::shared_ptr<AudioPlayer> inner_;
};

FakeAudioDevice::FakeAudioDevice(size_t buffer_bytes) : buffer_bytes_(buffer_bytes) {}

FakeAudioDevice::~FakeAudioDevice() {
  quit_.store(true);
  if (thread_.joinable()) thread_.join();
}

void FakeAudioDevice::SetMode(Mode mode) {
  std::lock_guard<std::mutex> lock(fill_lock_);
  mode_.store(mode);
}

void FakeAudioDevice::StartRecording() {
  std::lock_guard<std::mutex> lock(record_lock_);
  recorded_.clear();
  recording_ = true;
}

std::vector<uint8_t> FakeAudioDevice::TakeRecording() {
  std::lock_guard<std::mutex> lock(record_lock_);
  recording_ = false;
  return std::move(recorded_);
}

Status FakeAudioDevice::CreateContext(const AudioFormat& format) {
  contexts_.fetch_add(1);
  if (!open_error_.empty()) return Status::Error(open_error_);
  chain_ = std::make_unique<PlayerChain>(format.SampleRate);
  thread_ = std::thread([this] { Run(); });
  return Status::OK();
}

std::shared_ptr<AudioPlayer> FakeAudioDevice::NewPlayer(std::shared_ptr<AudioReader> reader) {
  if (mode_.load() == Mode::Hang) return std::make_shared<HungPlayer>(std::move(reader));
  return std::make_shared<CountingPlayer>(this, chain_->NewPlayer(std::move(reader)));
}

std::shared_ptr<AudioPlayer> FakeAudioDevice::LastStarted() const {
  std::lock_guard<std::mutex> lock(last_lock_);
  return last_;
}

void FakeAudioDevice::FillOne(std::vector<uint8_t>& buffer, bool keep_silence,
                              std::chrono::steady_clock::time_point at) {
  const size_t delivered = chain_->Fill(buffer, at);
  std::lock_guard<std::mutex> lock(record_lock_);
  if (recording_) {
    const size_t keep = keep_silence ? buffer.size() : delivered;
    recorded_.insert(recorded_.end(), buffer.begin(), buffer.begin() + keep);
  }
  last_delivered_ = delivered;
}

void FakeAudioDevice::Step(int buffers) {
  std::vector<uint8_t> buffer(buffer_bytes_);
  std::lock_guard<std::mutex> lock(fill_lock_);
  for (int i = 0; i < buffers; ++i) FillOne(buffer, true, std::chrono::steady_clock::now());
}

void FakeAudioDevice::StepAt(std::chrono::steady_clock::time_point at) {
  std::vector<uint8_t> buffer(buffer_bytes_);
  std::lock_guard<std::mutex> lock(fill_lock_);
  FillOne(buffer, true, at);
}

void FakeAudioDevice::SetOutputLatency(int64_t samples) { chain_->SetOutputLatency(samples); }

void FakeAudioDevice::Run() {
  using Clock = std::chrono::steady_clock;
  const auto buffer_time = std::chrono::nanoseconds(static_cast<int64_t>(buffer_bytes_ / 2) *
                                                    1'000'000'000 / kAudioSampleRate);
  std::vector<uint8_t> buffer(buffer_bytes_);
  auto next = Clock::now();
  while (!quit_.load()) {
    const Mode mode = mode_.load();
    if (mode == Mode::Stepped) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      next = Clock::now();
      continue;
    }
    const bool real_time = mode == Mode::RealTime;
    size_t delivered = 0;
    {
      // The mode is looked at again under the lock SetMode takes: once
      // SetMode(Stepped) has returned, only Step fills.
      std::lock_guard<std::mutex> lock(fill_lock_);
      if (mode_.load() == Mode::Stepped) continue;
      FillOne(buffer, real_time, Clock::now());
      delivered = last_delivered_;
    }
    if (real_time) {
      next += buffer_time;
      std::this_thread::sleep_until(next);
    } else {
      if (delivered == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      next = Clock::now();
    }
  }
}

FakeAudioDevice& InstalledFakeDevice() {
  static FakeAudioDevice* fake = [] {
    auto device = std::make_unique<FakeAudioDevice>();
    FakeAudioDevice* raw = device.get();
    SetAudioDevice(std::move(device));
    (void)InitAudio();
    return raw;
  }();
  fake->SetMode(FakeAudioDevice::Mode::Fast);
  fake->TakeRecording();
  StopRequested.store(false);
  return *fake;
}

}  // namespace kivo::morse::testing
