// The sound device as the engine sees it: an output context and players that
// pull PCM from a reader until it reports end of stream.
//
// The four operations:
//   1. AudioDevice::CreateContext — open the one output context of the process
//      (48 000 Hz, one channel, signed 16-bit little-endian) and wait until it
//      is ready; an error when the device cannot be opened.
//   2. AudioDevice::NewPlayer — a player that pulls its bytes from a reader.
//   3. AudioPlayer::Start — queue the player on the device.
//   4. AudioPlayer::IsPlaying — false once the reader has reported end of
//      stream and every sample taken from it has been played out.
// Two queries serve seamless joining of words and echo alignment:
// SamplesPlayed (how much of this player's stream has been played out) and
// FirstSampleTime (when its first sample reached the device). A third,
// SampleTime, says when a given sample of the stream leaves the device's
// output, from the device's own play position: what a response-time
// measurement counts from.
//
// Started players play strictly one after the other, in the order of their
// Start calls: when one reader reports end of stream, the device moves on to
// the next started player within the same device buffer, so consecutive
// players form one continuous stream. With no started player left the device
// plays silence.
//
// The engine (morse/) knows only this interface; the application installs the
// SDL implementation (morse/sdl/) and tests install a fake.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "base/status.h"

namespace kivo::morse {

// The stream format: always signed 16-bit little-endian samples.
struct AudioFormat {
  int SampleRate = 48000;
  int Channels = 1;
};

// A pull source of PCM bytes. Read is called on the device's audio thread
// only, one call at a time; it must not allocate, block or take a contended
// lock.
class AudioReader {
 public:
  struct Result {
    size_t Bytes = 0;          // bytes written at the start of the buffer
    bool EndOfStream = false;  // no more bytes will ever come
  };
  virtual ~AudioReader() = default;
  virtual Result Read(std::span<uint8_t> buffer) = 0;
};

class AudioPlayer {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~AudioPlayer() = default;

  // Queues the player behind every player started before it. Call once, from
  // one thread at a time (the session runner). Never blocks on the device.
  virtual void Start() = 0;
  // True from Start until the reader has reported end of stream and the
  // samples taken have been played out. Any thread.
  virtual bool IsPlaying() const = 0;
  // Samples of this player's stream played out so far. Any thread.
  virtual int64_t SamplesPlayed() const = 0;
  // The moment the first sample of this player's stream reached the device;
  // empty until then (and forever when the stream held no sample). Any thread.
  virtual std::optional<Clock::time_point> FirstSampleTime() const = 0;
  // When sample `sample` of this player's stream (from 0) leaves the
  // device's output: the device's latest play position (the stream position
  // its output had reached at a moment it recorded) moved on at the sample
  // rate. A time in the past for a sample already played, the expected time
  // for one still to come. Empty until the first sample reached the device.
  // Any thread.
  virtual std::optional<Clock::time_point> SampleTime(int64_t sample) const = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the output context and waits until it is ready. Called at most once
  // per process (InitAudio guards it). On failure returns the device's error
  // text unchanged and no context exists.
  virtual Status CreateContext(const AudioFormat& format) = 0;
  // A new, not yet started player pulling from `reader`, which it keeps alive
  // until it has finished with it. Only after CreateContext succeeded.
  virtual std::shared_ptr<AudioPlayer> NewPlayer(std::shared_ptr<AudioReader> reader) = 0;
  // How many samples before the end of a word the next word must be started
  // so that the device never runs dry between them (a few device buffers).
  virtual int64_t LeadSamples() const = 0;
};

}  // namespace kivo::morse
