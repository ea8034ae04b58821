#include "morse/timing.h"

#include <cmath>

#include "base/log.h"

namespace kivo::morse {

namespace {

const char* Bool(bool b) { return b ? "true" : "false"; }

std::string ModeErrorText(bool farnsworth, bool wordsworth, bool standard) {
  return std::string(
             "FATAL: Invalid timing configuration. Exactly one mode must be true. Current state "
             "-> Farnsworth: ") +
         Bool(farnsworth) + ", Wordsworth: " + Bool(wordsworth) + ", Standard: " + Bool(standard);
}

// One decimal, halves away from zero.
double RoundToTenth(double v) { return std::round(v * 10) / 10; }

}  // namespace

int64_t SampleCount(double seconds, int64_t rate) {
  const double samples = seconds * double(rate);
  if (!(samples > 0)) return 0;  // NaN, zero and negatives
  if (samples >= double(kMaxElementSamples)) return kMaxElementSamples;
  return int64_t(samples);
}

TimingModeError::TimingModeError(bool farnsworth, bool wordsworth, bool standard)
    : std::runtime_error(ModeErrorText(farnsworth, wordsworth, standard)) {}

void validateTimingSelection(bool farnsworth, bool wordsworth, bool standard) {
  if (int(farnsworth) + int(wordsworth) + int(standard) != 1) {
    throw TimingModeError(farnsworth, wordsworth, standard);
  }
}

Timing GetTiming(bool iwr, const config::UserSettings& s) {
  double speed;
  double effective;
  Timing t;
  if (iwr && s.IWREnabled) {
    speed = s.IWRSpeed;
    effective = s.IWRSpeed;
    t.Tone = s.IWRTone;
  } else {
    speed = s.CharacterSpeed;
    t.Tone = s.Tone;
    effective = (s.UseFarnsworth || s.UseWordsworth) ? s.EffectiveSpeed : s.CharacterSpeed;
  }
  t.Dit = 1.2 / speed;
  t.Dah = 3 * t.Dit;
  t.ElementGap = t.Dit;
  // 3.6 and 8.4 are 3 and 7 dits of 1.2 / effective, written as single
  // constants so that 20 wpm gives exactly 0.18 and 0.42 s.
  t.CharGap = (!iwr && s.UseFarnsworth && !s.UseWordsworth) ? 3.6 / effective : t.Dah;
  t.WordGap = 8.4 / effective;
  validateTimingSelection(s.UseFarnsworth, s.UseWordsworth, s.UseStandard);
  return t;
}

SpacingMode SpacingOf(const config::UserSettings& s) {
  if (s.UseWordsworth) return SpacingMode::kWordsworth;
  if (s.UseFarnsworth) return SpacingMode::kFarnsworth;
  return SpacingMode::kStandard;
}

Timing TimingFor(double speed, double effective_speed, SpacingMode spacing, int64_t tone) {
  const double effective = spacing == SpacingMode::kStandard ? speed : effective_speed;
  Timing t;
  t.Tone = tone;
  t.Dit = 1.2 / speed;
  t.Dah = 3 * t.Dit;
  t.ElementGap = t.Dit;
  t.CharGap = spacing == SpacingMode::kFarnsworth ? 3.6 / effective : t.Dah;
  t.WordGap = 8.4 / effective;
  return t;
}

std::string getSpeedBlock(double char_speed, double eff_speed, SpacingMode spacing) {
  const char* mode = spacing == SpacingMode::kWordsworth   ? "W"
                     : spacing == SpacingMode::kFarnsworth ? "F"
                                                           : "S";
  std::string label = mode + log::Real(RoundToTenth(char_speed));
  if (mode[0] != 'S') label += "_" + log::Real(RoundToTenth(eff_speed));
  return label;
}

void ApplyGraduatingSpeed(config::UserSettings& copy, size_t i, size_t n) {
  if (!(copy.EndSpeed > copy.CharacterSpeed) || n <= 1) return;
  const double old = copy.CharacterSpeed;
  const double s = GraduatedSpeed(old, copy.EndSpeed, i, n);
  const double factor = s / old;
  copy.CharacterSpeed = s;
  copy.EffectiveSpeed *= factor;
  copy.IWRSpeed *= factor;
}

double GraduatedSpeed(double start, double end, size_t i, size_t n) {
  if (n <= 1) return start;
  return start + (end - start) * double(i) / double(n - 1);
}

}  // namespace kivo::morse
