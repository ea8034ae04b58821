// PlayerChain: the device-independent core of a pull-driven sound device.
//
// A device's audio callback calls Fill for every buffer it must deliver.
// Fill plays the started players strictly in Start order and back to back:
// when one player's reader reports end of stream, the rest of the same
// buffer comes from the next started player, so consecutive players join
// without a single inserted sample. With no started player left the buffer
// is padded with silence (zero samples).
//
// Started players wait in a fixed ring. The audio thread only reads the
// ring and advances its head with an atomic store; Start (the producer) adds
// at the tail and, under a lock the audio thread never takes, releases the
// players the audio thread has finished with. So Fill never allocates, frees,
// blocks or locks.
//
// "Played out": the samples a Fill call delivered count as played when the
// device asks for its next buffer (the device has then consumed them).
// Positions are counted in samples of the device stream since the first Fill.
//
// The play position: every Fill records the moment the device asked for the
// buffer and the stream position the buffer starts at. The device's output
// latency (samples it still holds ahead of a buffer it asks for, set by the
// device) puts the sample leaving the output at that moment latency samples
// before the buffer's start. PositionTime turns any stream position into the
// moment it leaves the output from the latest such record.
//
// Mono, signed 16-bit samples (2 bytes each). The chain must outlive every
// player it made (the sound device owning it lives for the whole process).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "morse/audio_device.h"

namespace kivo::morse {

class ChainPlayer;

class PlayerChain {
 public:
  using Clock = std::chrono::steady_clock;
  explicit PlayerChain(int sample_rate);

  // A new, unstarted player reading from `reader`. Any thread.
  std::shared_ptr<AudioPlayer> NewPlayer(std::shared_ptr<AudioReader> reader);

  // Fills the whole of `out` (an even number of bytes) and returns how many
  // of its bytes came from players (the rest is silence). `now` is the time
  // the device asked for the buffer; a player whose first sample lies at
  // byte b of the buffer records now + b/2 samples as its first-sample time.
  // The device's audio thread only, one call at a time.
  size_t Fill(std::span<uint8_t> out, Clock::time_point now);

  // Device position up to which every delivered sample has been played.
  int64_t PlayedPosition() const { return played_.load(std::memory_order_acquire); }

  // Samples the device still holds ahead of each buffer it asks for, before
  // they leave its output (0 for a device that puts a buffer out as soon as
  // it has it). Set by the device when it opens; any thread.
  void SetOutputLatency(int64_t samples) { latency_.store(samples, std::memory_order_relaxed); }

  // When stream position `position` leaves the device's output, from the
  // latest Fill's record; empty before the first Fill. Any thread; never
  // blocks the audio thread (a read that overlaps a Fill is retried).
  std::optional<Clock::time_point> PositionTime(int64_t position) const;

 private:
  friend class ChainPlayer;
  static constexpr size_t kSlots = 32;

  // Called by ChainPlayer::Start; false when the ring is full.
  bool Enqueue(std::shared_ptr<ChainPlayer> player);

  const int sample_rate_;

  // Written by the producer under producer_lock_, read by the audio thread
  // only for slots in [head_, tail_).
  std::array<std::shared_ptr<ChainPlayer>, kSlots> slots_;
  std::atomic<uint64_t> tail_{0};  // producer stores, audio thread loads
  std::atomic<uint64_t> head_{0};  // audio thread stores, producer loads
  std::mutex producer_lock_;       // producers only; never the audio thread
  uint64_t reclaimed_ = 0;         // guarded by producer_lock_

  // Audio thread only.
  int64_t written_ = 0;
  // Written by the audio thread, read anywhere.
  std::atomic<int64_t> played_{0};
  // The latest Fill's record: the stream position its buffer starts at and
  // when the device asked for it. A sequence lock: the audio thread makes
  // stamp_seq_ odd while it writes the pair; readers retry until they see
  // the same even number before and after.
  std::atomic<uint64_t> stamp_seq_{0};
  std::atomic<int64_t> stamp_position_{0};
  std::atomic<Clock::rep> stamp_time_{0};
  std::atomic<int64_t> latency_{0};
};

}  // namespace kivo::morse
