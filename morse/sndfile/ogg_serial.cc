#include "morse/sndfile/ogg_serial.h"

#include <array>
#include <cstring>

namespace kivo::morse {
namespace {

constexpr size_t kPageHeaderSize = 27;  // before the segment table
constexpr size_t kSerialOffset = 14;
constexpr size_t kChecksumOffset = 22;
constexpr size_t kSegmentCountOffset = 26;

std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    table[i] = r;
  }
  return table;
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

uint32_t OggChecksum(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = MakeTable();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

void SetOggSerialNumber(std::vector<uint8_t>& file, uint32_t serial) {
  size_t at = 0;
  while (at + kPageHeaderSize <= file.size() && std::memcmp(&file[at], "OggS", 4) == 0) {
    const size_t segments = file[at + kSegmentCountOffset];
    if (at + kPageHeaderSize + segments > file.size()) return;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += file[at + kPageHeaderSize + i];
    const size_t page_size = kPageHeaderSize + segments + body;
    if (at + page_size > file.size()) return;
    uint8_t* page = &file[at];
    PutU32(page + kSerialOffset, serial);
    PutU32(page + kChecksumOffset, 0);
    PutU32(page + kChecksumOffset, OggChecksum(page, page_size));
    at += page_size;
  }
}

}  // namespace kivo::morse
