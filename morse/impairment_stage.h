// One simulated radio impairment as a stage of a SignalGenerator
// (signal_generator.h). A generator runs its stages in list order at two
// points of every element:
//
//   1. Before synthesis, ShapeTone / ShapeGap may change what is about to be
//      made: a tone's length, pitch, amplitude and whether it is ramped; a
//      gap's length. `clock` is the generator's clock: seconds of signal it
//      has produced before this element (the slow cycles follow it).
//   2. After synthesis, AddToTone / AddToGap may add their sound to the
//      element's float samples (full scale 1, before clamping): each stage
//      adds in turn, in list order, sample by sample with float arithmetic.
//      A gap to which no stage adds anything is sounded as the value 3.
//
// A stage may keep state of its own (a crash now sounding, its random
// numbers); it lives in the generator that owns the stage, so it runs on
// across elements and words of that signal and nowhere else. Stages are
// called by their generator only, on the generator's thread.
//
// To add an impairment: one new stage file pair, and a line in
// MakeImpairmentStages (impairments.cc) when the settings select it.
#pragma once

#include <cstdint>
#include <span>

namespace kivo::morse {

// What a tone is about to be, as the stages see it before synthesis.
struct ToneShape {
  int64_t Count = 0;     // samples
  double Frequency = 0;  // Hz
  double Amplitude = 0;  // of the envelope, full scale 1
  bool Ramped = true;    // raised-cosine rise and fall
};

class ImpairmentStage {
 public:
  virtual ~ImpairmentStage() = default;

  virtual void ShapeTone(double /*clock*/, ToneShape& /*tone*/) {}
  virtual void ShapeGap(double /*clock*/, int64_t& /*count*/) {}

  // True when AddToTone / AddToGap may change samples; a generator whose
  // stages add nothing to tones reuses the samples of an identical earlier
  // tone.
  virtual bool AddsToTones() const { return false; }
  virtual bool AddsToGaps() const { return false; }

  virtual void AddToTone(std::span<float> /*samples*/) {}
  virtual void AddToGap(std::span<float> /*samples*/) {}
};

// Level 1 (Light), 2 (Heavy), 3 (Severe) -> value; any other level is Off.
template <typename T>
T ForLevel(int64_t level, T light, T heavy, T severe, T off) {
  switch (level) {
    case 1:
      return light;
    case 2:
      return heavy;
    case 3:
      return severe;
    default:
      return off;
  }
}

}  // namespace kivo::morse
