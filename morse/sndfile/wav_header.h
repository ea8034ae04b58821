// The canonical 44-byte header of a 16-bit mono PCM WAV file. Pure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kivo::morse {

constexpr size_t kWavHeaderSize = 44;

// The 44 header bytes for `data_size` bytes of 16-bit mono samples at `rate`.
std::array<uint8_t, kWavHeaderSize> createWavHeader(uint32_t data_size, uint32_t rate);

}  // namespace kivo::morse
