// One Morse signal: the live tone and silence generator, with its
// impairments as a list of stages (impairment_stage.h).
//
// A SignalGenerator is made with everything it needs (sample rate, word
// amplitude, where its slow cycles start, its stages) and reads no settings.
// It owns all of its state: the clock that drives the drift and fading cycles
// (seconds of signal it has produced), the stages with their crash and random
// state, and a store of recently made clean tones. So several generators run
// side by side (each its own pitch, speed, strength and impairments) and a
// Mixer (mixer.h) sums them.
//
// Making one for a given pitch, speed and spacing: the pitch and the element
// lengths are the word's Timing (timing.h: GetTiming from a settings record,
// or TimingFor(speed, effective speed, spacing, tone)); the impairments are
// the stages, from the user's choice (MakeImpairmentStages) or built by hand.
// Render a word with buildWordBuffer (word_synthesis.h), a whole text with
// RenderText, single elements with TonePCM and SilencePCM.
//
// Samples: every tone starts at phase zero: sample i is envelope(i) ×
// sin(2π × frequency × i / rate), computed in double and rounded to a float;
// the stages add their sound in float; the sum is clamped to [-1, 1] and
// scaled by 32 767, truncated. Unless a stage turns it off (key clicks),
// every tone rises and falls on a raised-cosine ramp of min(count / 4,
// round(0.005 × rate)) samples (240 at 48 000 Hz). A gap no stage sounds is
// the value 3 throughout, not 0.
//
// Threads: a generator is used by one thread at a time (any thread); it
// shares nothing with other generators.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "morse/impairment_stage.h"
#include "morse/impairments.h"
#include "morse/synth.h"
#include "morse/synth_random.h"

namespace kivo::morse {

struct SignalParams {
  // Samples per second (the sound device's 48 000 unless a caller resamples).
  int64_t Rate = 48000;
  // The amplitude (full scale 1) of the tones buildWordBuffer and RenderText
  // make; 0.5 for the session's own signal.
  double Amplitude = 0.5;
  // The generator's clock at the start, in seconds: where the drift and
  // fading cycles begin.
  double StartClock = 0;
};

class SignalGenerator {
 public:
  // A clean signal: no impairment.
  explicit SignalGenerator(SignalParams params = {});
  // A signal impaired by `stages`, which run in list order.
  SignalGenerator(SignalParams params, std::vector<std::unique_ptr<ImpairmentStage>> stages);
  // A signal with the impairments a user chose; `seed` seeds their random
  // numbers (an unpredictable one unless a test fixes it).
  SignalGenerator(SignalParams params, const ImpairmentSettings& impairments,
                  uint64_t seed = FreshSynthSeed());

  SignalGenerator(SignalGenerator&&) noexcept;
  SignalGenerator& operator=(SignalGenerator&&) noexcept;
  ~SignalGenerator();

  // A tone asked for as `count` samples at `freq` Hz and amplitude `amp`
  // (0..1), shaped by the stages (speed drift changes the length: callers use
  // the buffer's). A count of 0 or less gives an empty buffer. Advances the
  // clock by the samples produced.
  PCMBuffer TonePCM(int64_t count, double freq, double amp);

  // `count` samples of gap, sounded by the stages (static) and stretched or
  // shrunk by them (speed drift); the value 3 when no stage sounds it.
  // Advances the clock.
  PCMBuffer SilencePCM(int64_t count);

  // Seconds of signal produced so far, from StartClock.
  double Clock() const { return clock_; }
  int64_t Rate() const { return params_.Rate; }
  double Amplitude() const { return params_.Amplitude; }
  // The stages in the order they run (tests look at their state).
  std::span<const std::unique_ptr<ImpairmentStage>> Stages() const { return stages_; }

 private:
  struct CleanTone {
    int64_t Count;
    double Frequency;
    double Amplitude;
    int64_t Ramp;
    PCMBuffer Samples;
  };

  // The float samples of a tone before the stages add to it, into scratch_.
  void SynthesiseTone(int64_t count, double freq, double amp, int64_t ramp);
  // The clean tone as 16-bit samples, reused when an identical one was made
  // recently.
  PCMBuffer Clean(int64_t count, double freq, double amp, int64_t ramp);
  PCMBuffer FromScratch() const;
  void Advance(int64_t count) { clock_ = clock_ + double(count) / double(params_.Rate); }

  SignalParams params_;
  std::vector<std::unique_ptr<ImpairmentStage>> stages_;
  bool adds_to_tones_ = false;
  bool adds_to_gaps_ = false;
  int64_t max_ramp_ = 0;
  double clock_ = 0;
  std::vector<float> scratch_;
  std::vector<CleanTone> clean_;  // most recent last
};

}  // namespace kivo::morse
