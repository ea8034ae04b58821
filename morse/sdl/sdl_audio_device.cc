#include "morse/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <chrono>
#include <memory>

#include "morse/player_chain.h"

namespace kivo::morse::sdl {
namespace {

constexpr Uint16 kBufferSamples = 1024;
// The next word is started this many buffers before the current one ends.
constexpr int kLeadBuffers = 3;

class SDLAudioDevice : public AudioDevice {
 public:
  Status CreateContext(const AudioFormat& format) override {
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue,
    // which this program never reads: the terminal loop handles them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Error(SDL_GetError());
    chain_ = std::make_unique<PlayerChain>(format.SampleRate);
    SDL_AudioSpec want{};
    want.freq = format.SampleRate;
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(format.Channels);
    want.samples = kBufferSamples;
    want.callback = &SDLAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware needs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return Status::Error(SDL_GetError());
    bufferSamples_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
    return Status::OK();
  }

  std::shared_ptr<AudioPlayer> NewPlayer(std::shared_ptr<AudioReader> reader) override {
    return chain_->NewPlayer(std::move(reader));
  }

  int64_t LeadSamples() const override { return int64_t{kLeadBuffers} * bufferSamples_; }

 private:
  static void SDLCALL Callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SDLAudioDevice*>(userdata);
    self->chain_->Fill(std::span<uint8_t>(stream, static_cast<size_t>(len)),
                       std::chrono::steady_clock::now());
  }

  // Made before the device opens; never replaced.
  std::unique_ptr<PlayerChain> chain_;
  SDL_AudioDeviceID device_ = 0;
  int64_t bufferSamples_ = kBufferSamples;
};

}  // namespace

std::unique_ptr<AudioDevice> NewSDLAudioDevice() { return std::make_unique<SDLAudioDevice>(); }

}  // namespace kivo::morse::sdl
