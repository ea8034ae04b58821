// Rewriting the stream serial number of an Ogg file held in memory. Pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kivo::morse {

// Sets the serial number of every page of `file` (one logical stream, as
// our encoders write) to `serial` and recomputes each page's checksum.
// Stops at the first byte that does not start a whole page.
void SetOggSerialNumber(std::vector<uint8_t>& file, uint32_t serial);

// The Ogg page checksum (CRC-32, polynomial 0x04C11DB7, not reflected,
// initial value 0) of `size` bytes.
uint32_t OggChecksum(const uint8_t* data, size_t size);

}  // namespace kivo::morse
