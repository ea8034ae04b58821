#include "pileup/band_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kivo::pileup {
namespace {

std::vector<uint8_t> Pcm(std::vector<int16_t> samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) {
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return out;
}

std::vector<int16_t> Read(BandReader& r, size_t samples) {
  std::vector<uint8_t> buffer(samples * 2);
  const auto result = r.Read(buffer);
  EXPECT_EQ(result.Bytes, buffer.size());
  std::vector<int16_t> out;
  for (size_t i = 0; i < samples; ++i)
    out.push_back(static_cast<int16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8)));
  return out;
}

TEST(BandReader, PlaysTheBandAndSilenceWhenItRunsDry) {
  BandReader r;
  r.Push(Pcm({1, 2, 3}));
  EXPECT_EQ(Read(r, 5), (std::vector<int16_t>{1, 2, 3, 0, 0}));
  r.Push(Pcm({4}));
  EXPECT_EQ(Read(r, 2), (std::vector<int16_t>{4, 0}));
  EXPECT_EQ(r.Waiting(), 0u);
}

TEST(BandReader, TheSidetoneStartsAtTheNextBufferOverTheBand) {
  BandReader r;
  r.Push(Pcm({10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(Read(r, 2), (std::vector<int16_t>{10, 10}));
  ASSERT_TRUE(r.SidetoneTaken());
  r.PublishSidetone(Pcm({100, 200, 300}));
  EXPECT_FALSE(r.SidetoneTaken());
  EXPECT_EQ(Read(r, 4), (std::vector<int16_t>{110, 210, 310, 10}));
  EXPECT_TRUE(r.SidetoneTaken());
}

TEST(BandReader, ACutFadesTheSidetoneOut) {
  BandReader r;
  std::vector<int16_t> tone(1000, 1000);
  r.PublishSidetone(Pcm(tone));
  Read(r, 10);
  r.PublishSidetone({});
  const std::vector<int16_t> out = Read(r, BandReader::kFadeSamples + 10);
  EXPECT_EQ(out[0], 1000);
  for (size_t i = 1; i < BandReader::kFadeSamples; ++i) EXPECT_LE(out[i], out[i - 1]);
  for (size_t i = BandReader::kFadeSamples; i < out.size(); ++i) EXPECT_EQ(out[i], 0);
}

// Sending over a loud caller: once the band's gain has ramped down the sum
// never reaches full scale, and after the sidetone the band comes back whole.
TEST(BandReader, TheBandMakesRoomForTheSidetone) {
  BandReader r;
  const size_t tone_samples = 2000, after = 2 * BandReader::kFadeSamples;
  std::vector<int16_t> band(tone_samples + after), tone(tone_samples);
  for (size_t i = 0; i < band.size(); ++i) band[i] = i % 2 ? -30000 : 30000;
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = i % 2 ? -16383 : 16383;
  r.Push(Pcm(band));
  r.PublishSidetone(Pcm(tone));
  const std::vector<int16_t> out = Read(r, band.size());
  for (size_t i = BandReader::kFadeSamples; i < tone_samples; ++i)
    ASSERT_LT(std::abs(out[i]), 32767) << "clipped at sample " << i;
  for (size_t i = tone_samples + BandReader::kFadeSamples; i < out.size(); ++i)
    ASSERT_EQ(out[i], band[i]) << i;
}

TEST(BandReader, SumsSaturateAndEndIsTheEndOfStream) {
  BandReader r;
  r.Push(Pcm({30000, -30000}));
  r.PublishSidetone(Pcm({10000, -10000}));
  EXPECT_EQ(Read(r, 2), (std::vector<int16_t>{32767, -32768}));
  r.End();
  std::vector<uint8_t> buffer(8);
  EXPECT_TRUE(r.Read(buffer).EndOfStream);
}

}  // namespace
}  // namespace kivo::pileup
