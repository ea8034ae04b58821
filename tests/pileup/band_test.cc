#include "pileup/band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "morse/code_table.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"
#include "morse/word_synthesis.h"
#include "pileup/caller_deck.h"
#include "pileup/receiver.h"
#include "pileup/send_time.h"
#include "pileup/simulator.h"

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
double FilterDb(int bandwidth, double hz, int rit = 0, int pitch = 600) {
  Receiver rx(pitch, bandwidth, /*agc=*/false);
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

// Every caller of a deck is heard: his tone is an audible one and comes
// through the receiver within 3 dB of your own pitch, at every corner of
// pitch and pass band (the band is wider above your pitch than below).
TEST(Receiver, EveryCallerLiesInsideThePassBand) {
  struct Case {
    int Pitch, Bandwidth;
  };
  const Case cases[] = {{300, 1000}, {300, 100},  {400, 700},   {600, 500},
                        {600, 100},  {800, 1000}, {1200, 1000}, {1200, 100}};
  for (const Case& c : cases) {
    RunConfig config;
    config.PitchHz = c.Pitch;
    config.BandwidthHz = c.Bandwidth;
    CallerDeck deck(config);
    int lowest = 1 << 20, highest = 0;
    for (size_t i = 0; i < 300; ++i) {
      lowest = std::min(lowest, c.Pitch + deck.At(i).PitchOffsetHz);
      highest = std::max(highest, c.Pitch + deck.At(i).PitchOffsetHz);
    }
    SCOPED_TRACE("pitch " + std::to_string(c.Pitch) + ", band " + std::to_string(c.Bandwidth) +
                 ": callers " + std::to_string(lowest) + ".." + std::to_string(highest) + " Hz");
    EXPECT_GE(lowest, kLowestCallerPitchHz);
    EXPECT_GT(FilterDb(c.Bandwidth, lowest, 0, c.Pitch), -3);
    EXPECT_GT(FilterDb(c.Bandwidth, highest, 0, c.Pitch), -3);
    EXPECT_GT(highest - lowest, c.Bandwidth / 2);  // they spread over the band
  }
}

// Nearby stations are drawn up to 1.5 bandwidths either side of your pitch:
// at a low pitch and a wide band the lower side would lie below any audible
// station (once a 50 Hz hum), so they sound on the upper side instead.
TEST(Band, NearbyStationsNeverSoundBelowTheLowestPitch) {
  const struct {
    int Pitch, Offset, Want;
  } cases[] = {
      {600, -250, 350},   {600, 400, 1000},   {300, -100, 200},    {300, -101, 401},
      {300, -1500, 1800}, {1200, -1000, 200}, {1200, -1500, 2700},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QrmPitchHz(c.Pitch, c.Offset), c.Want) << c.Pitch << " " << c.Offset;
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

// The keying heard in 16-bit PCM: (start, length) in ms of the stretches
// whose millisecond blocks peak above `fraction` of the loudest, one-block
// dips bridged (a tone passes zero).
std::vector<std::pair<int, int>> KeyingOf(const morse::PCMBuffer& pcm, double fraction) {
  std::vector<int> peaks;
  int loudest = 0;
  for (size_t at = 0; at + 96 <= pcm.size(); at += 96) {
    int peak = 0;
    for (size_t i = at; i < at + 96; i += 2)
      peak = std::max(peak, std::abs(int{static_cast<int16_t>(pcm[i] | (pcm[i + 1] << 8))}));
    peaks.push_back(peak);
    loudest = std::max(loudest, peak);
  }
  std::vector<std::pair<int, int>> runs;
  int start = -1;
  for (int ms = 0; ms <= static_cast<int>(peaks.size()); ++ms) {
    const bool on =
        ms < static_cast<int>(peaks.size()) && peaks[static_cast<size_t>(ms)] > fraction * loudest;
    if (on && start < 0) start = ms;
    if (!on && start >= 0) {
      if (!runs.empty() && start - (runs.back().first + runs.back().second) <= 1)
        runs.back().second = ms - runs.back().first;
      else
        runs.emplace_back(start, ms - start);
      start = -1;
    }
  }
  return runs;
}

// A caller rendered through the receiver keeps every element of his keying:
// the same elements, each as long as sent within a third of a dit, at the
// corners of the deck (his pitch at either end of the range callers come
// from, your pitch and pass band at their ends, the slowest QRS and the
// fastest caller, the weakest and the strongest), with a call holding "/"
// and a serial with leading zeros.
TEST(Band, ACallerThroughTheReceiverKeepsEveryElement) {
  struct Case {
    int Pitch, Bandwidth;
    double Wpm;
    int StrengthDb;
  };
  const Case cases[] = {
      {600, 500, 30, 0},   {600, 500, 34, -30}, {600, 500, 19, -15},  {300, 1000, 30, -30},
      {300, 1000, 64, 0},  {300, 100, 26, -20}, {1200, 100, 64, -30}, {1200, 1000, 8, 0},
      {600, 100, 34, -30}, {800, 300, 45, -5},
  };
  const std::string text = "VP2E/K1ABC 5NN 009";
  for (const Case& c : cases) {
    RunConfig config;
    config.PitchHz = c.Pitch;
    config.BandwidthHz = c.Bandwidth;
    CallerDeck deck(config);
    int lowest = 1 << 20, highest = -(1 << 20);
    for (size_t i = 0; i < 300; ++i) {
      lowest = std::min(lowest, deck.At(i).PitchOffsetHz);
      highest = std::max(highest, deck.At(i).PitchOffsetHz);
    }
    for (const int offset : {lowest, 0, highest}) {
      SCOPED_TRACE("pitch " + std::to_string(c.Pitch) + ", band " + std::to_string(c.Bandwidth) +
                   ", caller at " + std::to_string(c.Pitch + offset) + " Hz, " +
                   std::to_string(static_cast<int>(c.Wpm)) + " wpm, " +
                   std::to_string(c.StrengthDb) + " dB");
      const morse::PCMBuffer keyed = Plain(text, c.Wpm, std::max(50, c.Pitch + offset));
      Band band(config);
      // After a quiet spell, as after your CQ: the receiver's gain has risen.
      const Ticks start = 2 * kTicksPerSecond;
      band.Apply({StartOf(1, start, text, c.Wpm, offset, c.StrengthDb)});
      morse::PCMBuffer out;
      band.Render(start + static_cast<Ticks>(keyed.size() / 2) + Milliseconds(300), out);
      out.erase(out.begin(), out.begin() + start * 2);
      const auto sent = KeyingOf(keyed, 0.3), heard = KeyingOf(out, 0.3);
      ASSERT_EQ(heard.size(), sent.size());
      const double dit_ms = 1200.0 / c.Wpm;
      for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_NEAR(heard[i].second, sent[i].second, dit_ms / 3) << "element " << i;
    }
  }
}

// The whole way from the simulator to the ear in single calls: an operator
// who answers each caller, some keys late enough that the station repeats
// into them, and the band rendered as the live band does (the simulator
// advanced a chunk at a time, its events applied, the chunk rendered).
// Every caller transmission, cut out of what the receiver gave, keeps every
// element of its keying.
TEST(Band, InSingleCallsEveryCallerIsHeardWhole) {
  const int64_t pauses_ms[] = {300, 3100, 3900, 4700};
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunConfig c;
    c.Mode = RunMode::SingleCalls;
    c.Seed = seed;
    c.Wpm = 30;
    Simulator sim(c);
    Band band(c);
    morse::PCMBuffer audio;
    std::vector<Transmission> callers;
    auto run_to = [&](Ticks t) {
      while (band.position() < t) {
        const Ticks next = std::min<Ticks>(band.position() + 1024, t);
        sim.AdvanceTo(next);
        const std::vector<BandEvent> events = sim.TakeEvents();
        for (const BandEvent& e : events)
          if (e.What == BandEvent::Kind::Start && e.Tx.Station != kYou) callers.push_back(e.Tx);
        band.Apply(events);
        band.Render(next - band.position(), audio);
      }
    };
    // Runs until a caller transmission starting with `first_word` ("" for
    // any) has ended; nullopt after a minute.
    auto hear = [&](const std::string& first_word) -> std::optional<Transmission> {
      for (size_t seen = callers.size(); band.position() < sim.now() + 60 * kTicksPerSecond;) {
        run_to(band.position() + Milliseconds(20));
        for (; seen < callers.size(); ++seen) {
          const Transmission tx = callers[seen];
          if (!first_word.empty() && tx.Text.rfind(first_word, 0) != 0) continue;
          run_to(tx.End);
          return tx;
        }
      }
      return std::nullopt;
    };
    Fields f;
    sim.Send(Message::Cq, f, band.position());
    for (int qso = 0; qso < 4; ++qso) {
      const std::optional<Transmission> call = hear("");
      ASSERT_TRUE(call);
      run_to(band.position() + Milliseconds(pauses_ms[(seed + qso) % std::size(pauses_ms)]));
      f.Call = call->Text.substr(0, call->Text.find(' '));
      f.Exchange.clear();
      sim.Send(Message::Exchange, f, band.position());
      const std::optional<Transmission> exchange = hear("5NN");
      ASSERT_TRUE(exchange);
      run_to(band.position() + Milliseconds(pauses_ms[(seed + qso + 1) % std::size(pauses_ms)]));
      f.Exchange = exchange->Text.substr(4);
      sim.Send(Message::TuLog, f, band.position());
    }
    run_to(band.position() + 5 * kTicksPerSecond);
    for (const Transmission& tx : callers) {
      if (tx.End > band.position()) continue;
      SCOPED_TRACE(tx.Text + " at " + std::to_string(tx.Start / 48) + " ms");
      const morse::PCMBuffer heard_pcm(audio.begin() + tx.Start * 2, audio.begin() + tx.End * 2);
      const auto sent = KeyingOf(Plain(tx.Text, tx.Wpm, c.PitchHz + tx.PitchOffsetHz), 0.3);
      const auto heard = KeyingOf(heard_pcm, 0.3);
      ASSERT_EQ(heard.size(), sent.size());
      for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_NEAR(heard[i].second, sent[i].second, 400.0 / tx.Wpm) << "element " << i;
    }
  }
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
