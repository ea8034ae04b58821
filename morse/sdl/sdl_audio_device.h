// The sound device on SDL2's audio subsystem (SDL_INIT_AUDIO only).
//
// One device for the whole process: CreateContext opens the default output
// at 48 000 Hz, one channel, AUDIO_S16LSB, with buffers of 4 096 samples
// (85 ms, few wake-ups of the audio thread), and unpauses it; it is never
// destroyed. Its play position (AudioPlayer::SampleTime) is the callback's
// moment and stream position less the output's latency: none for SDL's disk
// driver, which writes a buffer out as soon as it is filled, one buffer for
// a sound server (SDL hands it a buffer while the one before still plays). SDL's audio thread calls
// back for every buffer and the callback only copies: it fills the buffer
// from the started players in order, moving straight on to the next one
// inside the same buffer (morse/player_chain.h), and pads with silence when
// none is left. SDL installs no signal handlers (the terminal loop owns
// SIGINT and SIGTERM).
//
// A lost device (the sound server died, the card was unplugged): a monitor
// thread asks SDL for the device's status every kDeviceCheckInterval. Once
// SDL reports it stopped, OnLost runs; the monitor then restarts SDL's audio
// subsystem and reopens the default output every check until one opens
// (OnReopened) or kReopenWindow has passed (OnGone, expected not to
// return). Players keep their place: the stream goes on where the new device
// starts pulling.
//
// SDL chooses the output from its own SDL_AUDIODRIVER variable; with
// SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=<file> it records the exact
// stream in real time (tests and benchmarks).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "morse/audio_device.h"

namespace kivo::morse::sdl {

inline constexpr std::chrono::milliseconds kDeviceCheckInterval{250};
// Short enough that a session waiting on the lost device is still inside
// the session watchdog's margin when the device returns.
inline constexpr std::chrono::seconds kReopenWindow{3};

// What the monitor reports, on its own thread. Each may be empty.
struct DeviceLossHooks {
  // The device was lost; `reason` names it (SDL's text when it has one).
  std::function<void(const std::string& reason)> OnLost;
  // A default output opened again; `reason` describes the new device.
  std::function<void(const std::string& reason)> OnReopened;
  // No output opened within kReopenWindow.
  std::function<void(const std::string& reason)> OnGone;
};

// A new SDL device for SetAudioDevice. Opens nothing until CreateContext,
// which returns SDL's error text when SDL cannot open a device, and starts
// the monitor once the device is open.
std::unique_ptr<AudioDevice> NewSDLAudioDevice(DeviceLossHooks hooks = {});

}  // namespace kivo::morse::sdl
