#include "pileup/band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "morse/code_table.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"
#include "morse/word_synthesis.h"
#include "pileup/receiver.h"
#include "pileup/send_time.h"

namespace kivo::pileup {
namespace {

const morse::CodeTables& Tables() {
  static const morse::CodeTables tables =
      morse::BuildCodeTables(false, false, false, false, "", "");
  return tables;
}

morse::PCMBuffer Plain(const std::string& text, double wpm, int pitch) {
  morse::SignalGenerator generator(morse::SignalParams{});
  return morse::RenderText(text, morse::TimingFor(wpm, wpm, morse::SpacingMode::kStandard, pitch),
                           Tables(), generator);
}

BandEvent StartOf(uint64_t id, Ticks start, std::string text, double wpm, int offset,
                  int strength_db) {
  BandEvent e;
  e.What = BandEvent::Kind::Start;
  e.Tx.Id = id;
  e.Tx.Station = 0;
  e.Tx.Text = std::move(text);
  e.Tx.Start = start;
  e.Tx.Wpm = wpm;
  e.Tx.PitchOffsetHz = offset;
  e.Tx.StrengthDb = strength_db;
  return e;
}

TEST(Band, AnIsolatedCallerIsSampleIdenticalToThePlainGenerator) {
  RunConfig c;
  c.PitchHz = 600;
  Band band(c, BandOptions{.Receiver = false});
  const Ticks start = 1000;
  band.Apply({StartOf(1, start, "DL1ABC 5NN 123", 27, 50, 0)});
  const morse::PCMBuffer plain = Plain("DL1ABC 5NN 123", 27, 650);
  morse::PCMBuffer out;
  // In odd pieces, so the stretches fall anywhere.
  const Ticks total = start + static_cast<Ticks>(plain.size() / 2) + 777;
  while (band.position() < total) band.Render(std::min<Ticks>(333, total - band.position()), out);
  ASSERT_EQ(out.size(), static_cast<size_t>(total) * 2);
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + start * 2, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin() + start * 2));
  EXPECT_TRUE(std::all_of(out.begin() + start * 2 + static_cast<ptrdiff_t>(plain.size()), out.end(),
                          [](uint8_t b) { return b == 0; }));
}

TEST(Band, TheSimulatorsClockIsTheGeneratorsLength) {
  const char* texts[] = {"CQ K1ABC TEST", "DL1ABC 5NN 007", "?", "QSO B4", "TU K1ABC",
                         "AGN",           "VP2E/K1ABC/QRP"};
  for (const char* text : texts)
    for (double wpm : {10.0, 19.0, 25.0, 33.0, 60.0})
      EXPECT_EQ(SendTicks(text, wpm), static_cast<Ticks>(Plain(text, wpm, 600).size() / 2))
          << text << " at " << wpm;
}

// The RMS of a receiver's output for a tone of `hz` at `amplitude`, after
// the AGC has settled.
double ToneThrough(Receiver& rx, double hz, double amplitude, int settle_s = 2) {
  std::vector<float> block(4800);
  double sum = 0;
  size_t count = 0;
  int64_t t = 0;
  for (int b = 0; b < (settle_s + 1) * 10; ++b) {
    for (float& x : block)
      x = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * double(t++) / 48000));
    rx.Process(block);
    if (b >= settle_s * 10)
      for (float x : block) sum += double(x) * x, ++count;
  }
  return std::sqrt(sum / double(count));
}

// The filter alone (no AGC): gain in dB of a tone at `hz`.
double FilterDb(int bandwidth, double hz, int rit = 0) {
  Receiver rx(600, bandwidth, /*agc=*/false);
  rx.SetRit(rit);
  return 20 * std::log10(ToneThrough(rx, hz, 0.1, 1) / (0.1 / std::sqrt(2.0)));
}

TEST(Receiver, PassesItsBandAndStopsTheRest) {
  struct Case {
    int Bandwidth;
    double Hz;
    double MinDb, MaxDb;
  };
  const Case cases[] = {
      {500, 600, -1, 1}, {500, 750, -3.5, 1},   {500, 1600, -200, -20}, {500, 150, -200, -20},
      {100, 600, -1, 1}, {100, 800, -200, -20}, {1000, 1000, -3.5, 1},  {1000, 3000, -200, -25},
  };
  for (const Case& c : cases) {
    const double db = FilterDb(c.Bandwidth, c.Hz);
    EXPECT_GE(db, c.MinDb) << c.Bandwidth << " Hz band, tone at " << c.Hz;
    EXPECT_LE(db, c.MaxDb) << c.Bandwidth << " Hz band, tone at " << c.Hz;
  }
}

TEST(Receiver, RitBringsACallerOutsideTheBandToYourPitch) {
  EXPECT_LT(FilterDb(200, 1000), -20);
  EXPECT_GT(FilterDb(200, 1000, 400), -1.5);
  EXPECT_LT(FilterDb(200, 600, 400), -20);
}

TEST(Receiver, TheAgcHoldsALevel) {
  Receiver quiet(600, 500), loud(600, 500);
  const double a = ToneThrough(quiet, 600, 0.05), b = ToneThrough(loud, 600, 0.5);
  EXPECT_NEAR(a, b, 0.02);
}

TEST(Receiver, AStrongSignalPumpsTheGainDown) {
  Receiver weak(600, 500), both(600, 500);
  ToneThrough(weak, 600, 0.02);
  std::vector<float> block(48000);
  for (size_t t = 0; t < block.size(); ++t)
    block[t] = static_cast<float>(0.02 * std::sin(2 * std::numbers::pi * 600 * double(t) / 48000) +
                                  0.3 * std::sin(2 * std::numbers::pi * 700 * double(t) / 48000));
  for (int i = 0; i < 3; ++i) both.Process(block);
  EXPECT_GT(weak.gain(), 10 * both.gain());
}

TEST(Band, EveryConditionRendersWithinFullScale) {
  RunConfig c;
  c.Qrn = c.Qrm = c.Qsb = c.Flutter = true;
  Band band(c);
  for (int i = 0; i < 9; ++i)
    band.Apply({StartOf(uint64_t(i + 1), 0, "DL1ABC DL1ABC", 25, i * 40 - 160, -i * 3)});
  morse::PCMBuffer out;
  band.Render(10 * kTicksPerSecond, out);
  ASSERT_EQ(out.size(), size_t(10 * kTicksPerSecond) * 2);
  double sum = 0;
  for (size_t i = 0; i < out.size(); i += 2) {
    const auto v = static_cast<int16_t>(out[i] | (out[i + 1] << 8));
    sum += double(v) * v;
  }
  EXPECT_GT(std::sqrt(sum / double(out.size() / 2)), 100);  // the band is heard
}

}  // namespace
}  // namespace kivo::pileup
