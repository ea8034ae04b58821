#include "pileup/receiver.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

// After <complex>: liquid-dsp then takes std::complex for its complex type.
#include <liquid/liquid.h>

namespace kivo::pileup {
namespace {

constexpr float kRate = 48000.0f;
// The AGC's loop bandwidth (per sample): attack and release of tens of
// milliseconds, slow enough that a dah is not flattened.
constexpr float kAgcBandwidth = 2e-4f;
// Never more gain than this: a quiet band stays quiet instead of hissing up.
constexpr float kMaxGain = 100.0f;
// The level the AGC holds (RMS, full scale 1).
constexpr float kAgcScale = 0.25f;
// A sample above this cuts the gain at once (fast attack), so a strong
// caller after a quiet spell does not blast at the gain the quiet left.
constexpr float kPeak = 0.7f;

}  // namespace

struct Receiver::Liquid {
  iirfilt_rrrf filter = nullptr;
  agc_rrrf agc = nullptr;
  iirhilbf hilbert = nullptr;
  nco_crcf nco = nullptr;
  ~Liquid() {
    if (filter) iirfilt_rrrf_destroy(filter);
    if (agc) agc_rrrf_destroy(agc);
    if (hilbert) iirhilbf_destroy(hilbert);
    if (nco) nco_crcf_destroy(nco);
  }
};

PassBand ReceiverPassBand(int pitch_hz, int bandwidth_hz) {
  // For a width B around f0 with lower x upper = f0^2, the upper edge is
  // (B + sqrt(B^2 + 4 f0^2)) / 2.
  const double b = bandwidth_hz, f0 = pitch_hz;
  const double upper = (b + std::sqrt(b * b + 4 * f0 * f0)) / 2;
  return PassBand{upper - b, upper};
}

Receiver::Receiver(int pitch_hz, int bandwidth_hz, bool agc) : dsp_(new Liquid), agc_(agc) {
  // A Butterworth band-pass of order 2 x 3. liquid's band-pass design
  // takes one edge and the centre, the edges lying geometrically around the
  // centre.
  const double upper = ReceiverPassBand(pitch_hz, bandwidth_hz).UpperHz;
  dsp_->filter = iirfilt_rrrf_create_prototype(
      LIQUID_IIRDES_BUTTER, LIQUID_IIRDES_BANDPASS, LIQUID_IIRDES_SOS, 3,
      static_cast<float>(upper / kRate), static_cast<float>(pitch_hz / kRate), 1.0f, 60.0f);
  dsp_->agc = agc_rrrf_create();
  agc_rrrf_set_bandwidth(dsp_->agc, kAgcBandwidth);
  agc_rrrf_set_scale(dsp_->agc, kAgcScale);
  agc_rrrf_set_gain(dsp_->agc, 1.0f);
  dsp_->hilbert = iirhilbf_create_default(5);
  dsp_->nco = nco_crcf_create(LIQUID_NCO);
}

Receiver::~Receiver() = default;

void Receiver::SetRit(int hz) {
  rit_ = hz;
  nco_crcf_set_frequency(dsp_->nco,
                         2.0f * std::numbers::pi_v<float> * static_cast<float>(hz) / kRate);
}

float Receiver::gain() const { return agc_rrrf_get_gain(dsp_->agc); }

void Receiver::Process(std::span<float> samples) {
  for (float& x : samples) {
    float v = x;
    if (rit_ != 0) {
      // Down by the RIT offset: the analytic signal times e^(-j w t), real part.
      liquid_float_complex analytic;
      iirhilbf_r2c_execute(dsp_->hilbert, v, &analytic);
      liquid_float_complex shifted;
      nco_crcf_mix_down(dsp_->nco, analytic, &shifted);
      nco_crcf_step(dsp_->nco);
      v = 2.0f * std::real(shifted);
    }
    float filtered = 0;
    iirfilt_rrrf_execute(dsp_->filter, v, &filtered);
    if (!agc_) {
      x = filtered;
      continue;
    }
    float out = 0;
    agc_rrrf_execute(dsp_->agc, filtered, &out);
    float gain = agc_rrrf_get_gain(dsp_->agc);
    if (std::abs(out) > kPeak) {
      gain *= kPeak / std::abs(out);
      out = std::copysign(kPeak, out);
    }
    agc_rrrf_set_gain(dsp_->agc, std::min(gain, kMaxGain));
    x = out;
  }
}

}  // namespace kivo::pileup
