// The sound device on SDL2's audio subsystem (SDL_INIT_AUDIO only).
//
// One device for the whole process: CreateContext opens the default output
// at 48 000 Hz, one channel, AUDIO_S16LSB, with buffers of 1 024 samples
// (21 ms), and unpauses it; it is never closed. SDL's audio thread calls back
// for every buffer and the callback only copies: it fills the buffer from
// the started players in order, moving straight on to the next one inside
// the same buffer (morse/player_chain.h), and pads with silence when none is
// left.
//
// SDL chooses the output from its own SDL_AUDIODRIVER variable; with
// SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=<file> it records the exact
// stream in real time (tests and benchmarks).
#pragma once

#include <memory>

#include "morse/audio_device.h"

namespace kivo::morse::sdl {

// A new SDL device for SetAudioDevice. Opens nothing until CreateContext,
// which returns SDL's error text when SDL cannot open a device.
std::unique_ptr<AudioDevice> NewSDLAudioDevice();

}  // namespace kivo::morse::sdl
