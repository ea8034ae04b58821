#include "morse/sndfile/wav_header.h"

#include <cstring>

namespace kivo::morse {
namespace {

void PutU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

void PutU16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

}  // namespace

std::array<uint8_t, kWavHeaderSize> createWavHeader(uint32_t data_size, uint32_t rate) {
  std::array<uint8_t, kWavHeaderSize> h{};
  uint8_t* p = h.data();
  std::memcpy(p + 0, "RIFF", 4);
  PutU32(p + 4, data_size + 36);
  std::memcpy(p + 8, "WAVE", 4);
  std::memcpy(p + 12, "fmt ", 4);
  PutU32(p + 16, 16);
  PutU16(p + 20, 1);  // PCM
  PutU16(p + 22, 1);  // mono
  PutU32(p + 24, rate);
  PutU32(p + 28, rate * 16 / 8);
  PutU16(p + 32, 2);
  PutU16(p + 34, 16);
  std::memcpy(p + 36, "data", 4);
  PutU32(p + 40, data_size);
  return h;
}

}  // namespace kivo::morse
