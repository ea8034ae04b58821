#include "pileup/band_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kivo::pileup {
namespace {

int16_t Saturated(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

}  // namespace

BandReader::BandReader() : ring_(kRingSamples) {}

size_t BandReader::Waiting() const {
  return static_cast<size_t>(written_.load(std::memory_order_acquire) -
                             read_.load(std::memory_order_acquire));
}

void BandReader::Push(std::span<const uint8_t> pcm) {
  const uint64_t w = written_.load(std::memory_order_relaxed);
  const size_t n = std::min(pcm.size() / 2, Room());
  for (size_t i = 0; i < n; ++i)
    ring_[(w + i) % kRingSamples] =
        static_cast<int16_t>(static_cast<uint16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8)));
  written_.store(w + n, std::memory_order_release);
}

bool BandReader::SidetoneTaken() const {
  return taken_.load(std::memory_order_acquire) == generation_;
}

void BandReader::PublishSidetone(std::span<const uint8_t> pcm) {
  const int playing = playing_.load(std::memory_order_acquire);
  const int fading = fading_.load(std::memory_order_acquire);
  int slot = 0;
  while (slot == playing || slot == fading) ++slot;
  std::vector<int16_t>& s = slots_[static_cast<size_t>(slot)];
  s.resize(pcm.size() / 2);
  int32_t peak = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<int16_t>(static_cast<uint16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8)));
    peak = std::max(peak, std::abs(int32_t{s[i]}));
  }
  slot_peaks_[static_cast<size_t>(slot)] = peak;
  ++generation_;
  published_.store(generation_ * 4 + static_cast<uint64_t>(slot), std::memory_order_release);
}

BandReader::Result BandReader::Read(std::span<uint8_t> buffer) {
  if (end_.load(std::memory_order_acquire)) return Result{0, true};
  const size_t n = buffer.size() / 2;

  // A new sidetone: the one sounding fades out.
  const uint64_t published = published_.load(std::memory_order_acquire);
  if (published / 4 != taken_.load(std::memory_order_relaxed)) {
    const int old = playing_.load(std::memory_order_relaxed);
    if (old >= 0 && play_pos_ < slots_[static_cast<size_t>(old)].size()) {
      fading_.store(old, std::memory_order_release);
      fade_pos_ = play_pos_;
      fade_left_ = static_cast<int>(
          std::min<size_t>(kFadeSamples, slots_[static_cast<size_t>(old)].size() - play_pos_));
    }
    playing_.store(static_cast<int>(published % 4), std::memory_order_release);
    play_pos_ = 0;
    taken_.store(published / 4, std::memory_order_release);
  }

  const uint64_t r = read_.load(std::memory_order_relaxed);
  const size_t band = std::min<size_t>(n, written_.load(std::memory_order_acquire) - r);
  const int playing = playing_.load(std::memory_order_relaxed);
  const int fading = fading_.load(std::memory_order_relaxed);
  constexpr float kGainStep = 1.0f / kFadeSamples;
  for (size_t i = 0; i < n; ++i) {
    float target = 1.0f;
    int32_t tone = 0;
    if (playing >= 0) {
      const std::vector<int16_t>& s = slots_[static_cast<size_t>(playing)];
      if (play_pos_ < s.size()) {
        tone = s[play_pos_++];
        target = 1.0f - static_cast<float>(slot_peaks_[static_cast<size_t>(playing)]) / 32768.0f;
      }
    }
    if (band_gain_ > target) band_gain_ = std::max(target, band_gain_ - kGainStep);
    if (band_gain_ < target) band_gain_ = std::min(target, band_gain_ + kGainStep);
    const int32_t heard = i < band ? ring_[(r + i) % kRingSamples] : 0;
    int32_t v =
        tone + (band_gain_ == 1.0f ? heard : static_cast<int32_t>(std::lround(heard * band_gain_)));
    if (fading >= 0 && fade_left_ > 0) {
      const std::vector<int16_t>& s = slots_[static_cast<size_t>(fading)];
      v += s[fade_pos_++] * fade_left_ / kFadeSamples;
      if (--fade_left_ == 0) fading_.store(-1, std::memory_order_release);
    }
    const auto out = static_cast<uint16_t>(Saturated(v));
    buffer[2 * i] = static_cast<uint8_t>(out & 0xFF);
    buffer[2 * i + 1] = static_cast<uint8_t>(out >> 8);
  }
  read_.store(r + band, std::memory_order_release);
  return Result{n * 2, false};
}

}  // namespace kivo::pileup
