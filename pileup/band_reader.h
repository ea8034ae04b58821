// Where a live band leaves for the sound device: the device's reader, fed
// from two sides.
//   - The band, rendered ahead by the band worker into a ring of samples.
//     Should the worker fall behind, the missing samples are silence.
//   - Your sidetone: the worker renders a whole message into a free slot and
//     publishes it; the reader mixes it in from its very next buffer, so a
//     message starts at the device as soon as plain playback would. A new
//     message (or a cut) replaces the one sounding, which fades out over
//     5 ms instead of clicking.
//   - While your sidetone sounds the band is turned down, as a rig lowers its
//     receiver while you transmit, by just enough that the two together
//     cannot clip (the band's gain ramps over 5 ms each way; a sum over full
//     scale in that ramp saturates).
//
// Threads: the band worker calls everything but Read; the device's audio
// thread calls Read, which never allocates, locks or waits. The worker
// publishes only after the reader has taken up its previous publication
// (SidetoneTaken), so it never writes a slot the reader may be reading.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "morse/audio_device.h"

namespace kivo::pileup {

class BandReader : public morse::AudioReader {
 public:
  static constexpr size_t kRingSamples = size_t{1} << 15;
  static constexpr int kFadeSamples = 240;

  BandReader();

  // Band worker: samples waiting in the ring, and room for more.
  size_t Waiting() const;
  size_t Room() const { return kRingSamples - Waiting(); }
  // Appends at most Room() samples of 16-bit PCM (bytes, little-endian).
  void Push(std::span<const uint8_t> pcm);

  // Band worker: true when the reader has taken up the last publication.
  bool SidetoneTaken() const;
  // Band worker, only while SidetoneTaken(): replaces the sidetone by
  // `pcm` (16-bit PCM bytes; empty cuts it).
  void PublishSidetone(std::span<const uint8_t> pcm);

  // Any thread: the stream ends at the reader's next call.
  void End() { end_.store(true, std::memory_order_release); }

  // Audio thread only.
  Result Read(std::span<uint8_t> buffer) override;

 private:
  static constexpr int kSlots = 3;
  std::vector<int16_t> ring_;
  std::atomic<uint64_t> written_{0};  // worker stores
  std::atomic<uint64_t> read_{0};     // audio thread stores

  // Slot k is written by the worker only while the reader uses neither it
  // nor the publication it has not yet taken up.
  std::array<std::vector<int16_t>, kSlots> slots_;
  std::array<int32_t, kSlots> slot_peaks_{};  // the largest |sample| of each slot
  std::atomic<uint64_t> published_{0};        // generation x 4 + slot; worker stores
  std::atomic<uint64_t> taken_{0};            // generation taken up; audio thread stores
  std::atomic<int> playing_{-1};              // slots the reader reads; audio thread stores
  std::atomic<int> fading_{-1};
  std::atomic<bool> end_{false};
  uint64_t generation_ = 0;  // worker only

  // Audio thread only.
  size_t play_pos_ = 0;
  size_t fade_pos_ = 0;
  int fade_left_ = 0;
  float band_gain_ = 1.0f;
};

}  // namespace kivo::pileup
