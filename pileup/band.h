// The sound of the band: every transmission of the simulator rendered by a
// signal generator of its own (its caller's pitch, speed, strength and
// fading), other stations (QRM) and static (QRN), mixed and heard through
// the receiver. Your own sidetone is not part of it: it bypasses the
// receiver and is mixed where the sound leaves for the device (live_band.h).
//
// Render produces the band sample by sample from position() on; Apply hands
// over the simulator's starts and cuts, which never lie before position().
// With the receiver off the band is the plain mix (at unit gain a single
// signal comes out exactly as its generator made it).
//
// One thread at a time (the band worker, or a test).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "morse/synth.h"
#include "pileup/caller_deck.h"
#include "pileup/run_config.h"
#include "pileup/simulator.h"

namespace kivo::pileup {

class Receiver;

// Where a nearby station (QRM) drawn `offset_hz` from your pitch sounds: there,
// or on the other side of your pitch when that would put it below
// kLowestCallerPitchHz (an audio pitch below that is a hum, not a station).
int QrmPitchHz(int pitch_hz, int offset_hz);

struct BandOptions {
  bool Receiver = true;  // off: the mix as it is, no filter, AGC or RIT
};

class Band {
 public:
  explicit Band(const RunConfig& config, BandOptions options = {});
  ~Band();
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  // The simulator's band events; your own transmissions are ignored here.
  void Apply(const std::vector<BandEvent>& events);

  // Appends the next `count` samples (16-bit PCM) to `out`.
  void Render(int64_t count, morse::PCMBuffer& out);

  // The receive offset (RIT) in Hz; clamped to +-kMaxRit.
  void SetRit(int hz);
  int rit() const;

  Ticks position() const { return position_; }
  // Signals now on the air (callers and QRM).
  size_t signals() const { return signals_.size(); }

  static constexpr int kMaxRit = 1000;

 private:
  struct Signal {
    uint64_t Id = 0;
    Ticks Start = 0;
    morse::PCMBuffer Pcm;
    double Gain = 1;
    Ticks End() const { return Start + static_cast<Ticks>(Pcm.size() / 2); }
  };
  struct Noise;
  void StartQrm();
  void AddSignal(uint64_t id, Ticks start, const std::string& text, double wpm, int pitch,
                 int strength_db, double fade_period, double start_clock);

  RunConfig config_;
  CallerDeck deck_;
  Ticks position_ = 0;
  std::vector<Signal> signals_;
  std::unique_ptr<Noise> noise_;        // QRN and QRM; null when both are off
  std::unique_ptr<Receiver> receiver_;  // null with the receiver off
};

}  // namespace kivo::pileup
