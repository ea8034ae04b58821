// The band's rendering speed: an hour of a 10-signal band (nine callers
// calling in turn, QRM, QRN, QSB and flutter, through the receiver's
// filter, RIT and AGC) rendered as the live band does, in pieces of 1 024
// samples. Read the real-time factor (rtf: seconds of band per second of
// CPU) and compare it with the plain mix (receiver off) and the simulator
// alone; a live run needs an rtf well above 1 on one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "morse/synth.h"
#include "pileup/band.h"
#include "pileup/send_time.h"
#include "pileup/simulator.h"

namespace {

using namespace kivo::pileup;

constexpr Ticks kHour = 3600 * kTicksPerSecond;
constexpr Ticks kPiece = 1024;

RunConfig Busy() {
  RunConfig c;
  c.Mode = RunMode::PileUp;
  c.Activity = 9;
  c.Qrn = c.Qrm = c.Qsb = c.Flutter = true;
  c.Seed = 7;
  return c;
}

// Keeps nine callers on the air: whenever one ends another starts.
void Band(benchmark::State& state, bool receiver) {
  const RunConfig c = Busy();
  CallerDeck deck(c);
  for (auto _ : state) {
    kivo::pileup::Band band(c, BandOptions{.Receiver = receiver});
    kivo::morse::PCMBuffer out;
    uint64_t id = 1;
    size_t next = 0;
    std::vector<Ticks> ends(9, 0);
    while (band.position() < kHour) {
      std::vector<BandEvent> starts;
      for (Ticks& end : ends) {
        if (end > band.position()) continue;
        const CallerProfile& p = deck.At(next++ % 200);
        BandEvent e;
        e.Tx.Id = id++;
        e.Tx.Station = static_cast<int>((next - 1) % 200);
        e.Tx.Text = p.Call + " " + p.Call;
        e.Tx.Start = band.position();
        e.Tx.Wpm = p.Wpm;
        e.Tx.PitchOffsetHz = p.PitchOffsetHz;
        e.Tx.StrengthDb = p.StrengthDb;
        end = band.position() + SendTicks(e.Tx.Text, p.Wpm) + Milliseconds(700);
        starts.push_back(e);
      }
      band.Apply(starts);
      out.clear();
      band.Render(kPiece, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["rtf"] = benchmark::Counter(3600.0 * static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

void BM_BandHourThroughTheReceiver(benchmark::State& state) { Band(state, true); }
void BM_BandHourPlainMix(benchmark::State& state) { Band(state, false); }

// The simulator alone for an hour of a pileup nobody works.
void BM_SimulatorHour(benchmark::State& state) {
  for (auto _ : state) {
    Simulator sim(Busy());
    Ticks t = 0;
    while (t < kHour) {
      if (t % (30 * kTicksPerSecond) == 0) sim.Send(Message::Cq, {}, t);
      t += kPiece;
      sim.AdvanceTo(t);
      benchmark::DoNotOptimize(sim.TakeEvents());
    }
  }
  state.counters["rtf"] = benchmark::Counter(3600.0 * static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BandHourThroughTheReceiver)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BandHourPlainMix)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SimulatorHour)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
