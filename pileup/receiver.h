// The receiver the band is heard through: RIT, a band-pass filter of the
// chosen width centred on your pitch, and an AGC, so a strong caller pumps
// the weak ones as on a real receiver. The filters, the oscillator and the
// AGC are liquid-dsp's; this is the only room that includes it.
//
// RIT shifts every received signal by the opposite of its offset before the
// filter (a Hilbert transform to the analytic signal, mixed by an
// oscillator), as a transceiver's RIT moves the receive frequency: a caller
// 150 Hz high comes to your pitch with RIT +150.
//
// One thread at a time (the band worker).
#pragma once

#include <memory>
#include <span>

namespace kivo::pileup {

// The receiver's pass band for a centre and a width: the edges lie
// geometrically around the centre (lower x upper = pitch^2), `bandwidth_hz`
// apart, as the band-pass design places them. Pure; any thread.
struct PassBand {
  double LowerHz = 0;
  double UpperHz = 0;
};
PassBand ReceiverPassBand(int pitch_hz, int bandwidth_hz);

class Receiver {
 public:
  // `pitch_hz`: the pass band's centre; `bandwidth_hz`: its width; `agc`
  // off leaves the filtered signal at its own level.
  Receiver(int pitch_hz, int bandwidth_hz, bool agc = true);
  ~Receiver();
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  // The receive offset in Hz (0: off). Takes effect from the next sample.
  void SetRit(int hz);
  int rit() const { return rit_; }

  // Filters `samples` (full scale 1) in place.
  void Process(std::span<float> samples);

  // The AGC's gain now (tests look at the pumping).
  float gain() const;

 private:
  struct Liquid;
  std::unique_ptr<Liquid> dsp_;
  bool agc_ = true;
  int rit_ = 0;
};

}  // namespace kivo::pileup
