#include "morse/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "base/worker.h"
#include "morse/player_chain.h"

namespace kivo::morse::sdl {
namespace {

// 85 ms. Every buffer costs the audio thread a round of wake-ups with the
// sound server (through PulseAudio, about four per buffer): with 1 024
// samples that alone was about 1 % of a core with nothing playing. The
// stream's content does not depend on it, and a word still joins the next
// without a gap because the engine starts it kLeadBuffers buffers ahead.
constexpr Uint16 kBufferSamples = 4096;
// The next word is started this many buffers before the current one ends.
constexpr int kLeadBuffers = 3;

// Samples the output still holds ahead of a buffer SDL asks for. SDL's
// disk driver writes each buffer to its file as soon as the callback has
// filled it (and then waits one buffer's time): nothing is held. A sound
// server is handed the buffer while it still plays the one before it: one
// buffer is held.
int64_t OutputLatency(int64_t buffer_samples) {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver != nullptr && std::string_view(driver) == "disk") return 0;
  return buffer_samples;
}

std::string SDLErrorOr(const char* fallback) {
  const char* error = SDL_GetError();
  return (error != nullptr && *error != '\0') ? std::string(error) : std::string(fallback);
}

class SDLAudioDevice : public AudioDevice {
 public:
  explicit SDLAudioDevice(DeviceLossHooks hooks) : hooks_(std::move(hooks)) {}

  Status CreateContext(const AudioFormat& format) override {
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue,
    // which this program never reads: the terminal loop handles them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Error(SDL_GetError());
    chain_ = std::make_unique<PlayerChain>(format.SampleRate);
    want_.freq = format.SampleRate;
    want_.format = AUDIO_S16LSB;
    want_.channels = static_cast<Uint8>(format.Channels);
    want_.samples = kBufferSamples;
    want_.callback = &SDLAudioDevice::Callback;
    want_.userdata = this;
    if (!Open()) return Status::Error(SDL_GetError());
    worker::Start("sound device monitor", [this] { Monitor(); });
    return Status::OK();
  }

  std::shared_ptr<AudioPlayer> NewPlayer(std::shared_ptr<AudioReader> reader) override {
    return chain_->NewPlayer(std::move(reader));
  }

  int64_t LeadSamples() const override { return int64_t{kLeadBuffers} * buffer_samples_.load(); }

 private:
  static void SDLCALL Callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SDLAudioDevice*>(userdata);
    self->chain_->Fill(std::span<uint8_t>(stream, static_cast<size_t>(len)),
                       std::chrono::steady_clock::now());
  }

  // Opens the default output and unpauses it. No changes allowed: SDL
  // converts to whatever the hardware needs.
  bool Open() {
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want_, &have, 0);
    if (device_ == 0) return false;
    buffer_samples_.store(have.samples);
    chain_->SetOutputLatency(OutputLatency(have.samples));
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // The monitor thread: never ends while the device is there.
  void Monitor() {
    for (;;) {
      std::this_thread::sleep_for(kDeviceCheckInterval);
      if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) continue;
      const std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
      if (hooks_.OnLost) hooks_.OnLost("the " + driver + " output stopped");
      if (!Reopen()) {
        if (hooks_.OnGone) hooks_.OnGone(SDLErrorOr("no sound device could be opened"));
        return;
      }
    }
  }

  // Restarts the audio subsystem (a sound server that died takes SDL's
  // connection to it along) and opens the default output again, every
  // check until kReopenWindow has passed.
  bool Reopen() {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    const auto deadline = std::chrono::steady_clock::now() + kReopenWindow;
    for (;;) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Open()) {
        const char* driver = SDL_GetCurrentAudioDriver();
        if (hooks_.OnReopened)
          hooks_.OnReopened(std::string("the ") + (driver ? driver : "?") + " output");
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(kDeviceCheckInterval);
    }
  }

  const DeviceLossHooks hooks_;
  // Made before the device opens; never replaced.
  std::unique_ptr<PlayerChain> chain_;
  SDL_AudioSpec want_{};
  // Written by CreateContext, then by the monitor thread only.
  SDL_AudioDeviceID device_ = 0;
  std::atomic<int64_t> buffer_samples_{kBufferSamples};
};

}  // namespace

std::unique_ptr<AudioDevice> NewSDLAudioDevice(DeviceLossHooks hooks) {
  return std::make_unique<SDLAudioDevice>(std::move(hooks));
}

}  // namespace kivo::morse::sdl
