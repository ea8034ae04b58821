#include "morse/player_chain.h"

#include <cstring>

namespace kivo::morse {

class ChainPlayer : public AudioPlayer, public std::enable_shared_from_this<ChainPlayer> {
 public:
  ChainPlayer(PlayerChain* chain, std::shared_ptr<AudioReader> reader)
      : chain_(chain), reader_(std::move(reader)) {}

  void Start() override {
    started_.store(true, std::memory_order_release);
    if (!chain_->Enqueue(shared_from_this())) {
      // Cannot happen while callers wait for each word as Flush does; a
      // player that finds no room ends at once instead of blocking.
      end_pos_.store(0, std::memory_order_relaxed);
      ended_.store(true, std::memory_order_release);
    }
  }

  bool IsPlaying() const override {
    if (!started_.load(std::memory_order_acquire)) return false;
    if (!ended_.load(std::memory_order_acquire)) return true;
    return chain_->PlayedPosition() < end_pos_.load(std::memory_order_relaxed);
  }

  int64_t SamplesPlayed() const override {
    int64_t start = start_pos_.load(std::memory_order_acquire);
    if (start < 0) return 0;
    int64_t taken = taken_.load(std::memory_order_acquire);
    int64_t played = chain_->PlayedPosition() - start;
    if (played < 0) return 0;
    return played < taken ? played : taken;
  }

  std::optional<Clock::time_point> FirstSampleTime() const override {
    if (start_pos_.load(std::memory_order_acquire) < 0) return std::nullopt;
    return Clock::time_point(Clock::duration(first_time_.load(std::memory_order_relaxed)));
  }

  std::optional<Clock::time_point> SampleTime(int64_t sample) const override {
    const int64_t start = start_pos_.load(std::memory_order_acquire);
    if (start < 0) return std::nullopt;
    return chain_->PositionTime(start + sample);
  }

 private:
  friend class PlayerChain;
  PlayerChain* const chain_;
  const std::shared_ptr<AudioReader> reader_;

  std::atomic<bool> started_{false};
  // Written by the audio thread, read anywhere. first_time_ is stored before
  // start_pos_ (release), end_pos_ before ended_ (release).
  std::atomic<Clock::rep> first_time_{0};
  std::atomic<int64_t> start_pos_{-1};
  std::atomic<int64_t> taken_{0};
  std::atomic<int64_t> end_pos_{0};
  std::atomic<bool> ended_{false};
};

PlayerChain::PlayerChain(int sample_rate) : sample_rate_(sample_rate) {}

std::shared_ptr<AudioPlayer> PlayerChain::NewPlayer(std::shared_ptr<AudioReader> reader) {
  return std::make_shared<ChainPlayer>(this, std::move(reader));
}

bool PlayerChain::Enqueue(std::shared_ptr<ChainPlayer> player) {
  std::lock_guard<std::mutex> lock(producer_lock_);
  // Release the players the audio thread has moved past, here rather than on
  // the audio thread (their readers' blocks are freed with them).
  const uint64_t head = head_.load(std::memory_order_acquire);
  for (; reclaimed_ < head; ++reclaimed_) slots_[reclaimed_ % kSlots].reset();
  const uint64_t tail = tail_.load(std::memory_order_relaxed);
  if (tail - reclaimed_ >= kSlots) return false;
  slots_[tail % kSlots] = std::move(player);
  tail_.store(tail + 1, std::memory_order_release);
  return true;
}

std::optional<PlayerChain::Clock::time_point> PlayerChain::PositionTime(int64_t position) const {
  int64_t start = 0;
  Clock::rep at = 0;
  for (;;) {
    const uint64_t before = stamp_seq_.load(std::memory_order_acquire);
    if (before == 0) return std::nullopt;
    if (before % 2 == 1) continue;
    // Acquire loads: the second look at the sequence cannot move before
    // them.
    start = stamp_position_.load(std::memory_order_acquire);
    at = stamp_time_.load(std::memory_order_acquire);
    if (stamp_seq_.load(std::memory_order_relaxed) == before) break;
  }
  // At `at` the output was latency samples behind the buffer's start.
  const int64_t ahead = position - (start - latency_.load(std::memory_order_relaxed));
  return Clock::time_point(Clock::duration(at)) +
         std::chrono::duration_cast<Clock::duration>(
             std::chrono::nanoseconds(ahead * 1'000'000'000 / sample_rate_));
}

size_t PlayerChain::Fill(std::span<uint8_t> out, Clock::time_point now) {
  // Everything delivered before this call has now been consumed.
  played_.store(written_, std::memory_order_release);
  const uint64_t seq = stamp_seq_.load(std::memory_order_relaxed);
  // Release stores: a reader that sees a new value also sees the odd
  // sequence stored before it.
  stamp_seq_.store(seq + 1, std::memory_order_relaxed);
  stamp_position_.store(written_, std::memory_order_release);
  stamp_time_.store(now.time_since_epoch().count(), std::memory_order_release);
  stamp_seq_.store(seq + 2, std::memory_order_release);

  // A reader may answer with empty reads (empty blocks); give up on this
  // buffer after this many in a row so a faulty reader cannot spin the
  // audio thread forever.
  constexpr int kMaxEmptyReads = 4096;
  size_t pos = 0;
  int empty_reads = 0;
  uint64_t head = head_.load(std::memory_order_relaxed);
  while (pos < out.size() && head < tail_.load(std::memory_order_acquire)) {
    ChainPlayer* player = slots_[head % kSlots].get();
    AudioReader::Result r = player->reader_->Read(out.subspan(pos));
    if (r.Bytes > out.size() - pos) r.Bytes = out.size() - pos;
    if (r.Bytes > 0) {
      empty_reads = 0;
      if (player->start_pos_.load(std::memory_order_relaxed) < 0) {
        const int64_t offset = static_cast<int64_t>(pos / 2);
        const auto at = now + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::nanoseconds(offset * 1'000'000'000 / sample_rate_));
        player->first_time_.store(at.time_since_epoch().count(), std::memory_order_relaxed);
        player->start_pos_.store(written_ + offset, std::memory_order_release);
      }
      pos += r.Bytes;
      player->taken_.fetch_add(static_cast<int64_t>(r.Bytes / 2), std::memory_order_release);
    }
    if (r.EndOfStream) {
      player->end_pos_.store(written_ + static_cast<int64_t>(pos / 2), std::memory_order_relaxed);
      player->ended_.store(true, std::memory_order_release);
      head_.store(++head, std::memory_order_release);
    } else if (r.Bytes == 0 && ++empty_reads >= kMaxEmptyReads) {
      break;
    }
  }
  if (pos < out.size()) std::memset(out.data() + pos, 0, out.size() - pos);
  written_ += static_cast<int64_t>(out.size() / 2);
  return pos;
}

}  // namespace kivo::morse
