#include "morse/signal_generator.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kivo::morse {

namespace {

// Distinct clean tones kept for reuse: a word at one speed and tone has two
// (dit and dah); an instant-recognition word two more.
constexpr size_t kCleanTonesKept = 8;

}  // namespace

SignalGenerator::SignalGenerator(SignalParams params)
    : SignalGenerator(params, std::vector<std::unique_ptr<ImpairmentStage>>{}) {}

SignalGenerator::SignalGenerator(SignalParams params,
                                 std::vector<std::unique_ptr<ImpairmentStage>> stages)
    : params_(params),
      stages_(std::move(stages)),
      max_ramp_(int64_t(std::round(0.005 * double(params.Rate)))),
      clock_(params.StartClock) {
  for (const auto& stage : stages_) {
    adds_to_tones_ = adds_to_tones_ || stage->AddsToTones();
    adds_to_gaps_ = adds_to_gaps_ || stage->AddsToGaps();
  }
}

SignalGenerator::SignalGenerator(SignalParams params, const ImpairmentSettings& impairments,
                                 uint64_t seed)
    : SignalGenerator(params, MakeImpairmentStages(impairments, seed, params.Rate)) {}

SignalGenerator::SignalGenerator(SignalGenerator&&) noexcept = default;
SignalGenerator& SignalGenerator::operator=(SignalGenerator&&) noexcept = default;
SignalGenerator::~SignalGenerator() = default;

void SignalGenerator::SynthesiseTone(int64_t count, double freq, double amp, int64_t ramp) {
  constexpr double kPi = std::numbers::pi;
  scratch_.resize(size_t(count));
  const double rate = double(params_.Rate);
  for (int64_t i = 0; i < count; ++i) {
    const double sine = std::sin(2 * kPi * freq * double(i) / rate);
    scratch_[size_t(i)] = float(Envelope(i, count, ramp, amp) * sine);
  }
}

PCMBuffer SignalGenerator::FromScratch() const {
  PCMBuffer pcm(2 * scratch_.size());
  uint8_t* out = pcm.data();
  for (size_t i = 0; i < scratch_.size(); ++i) PutSample(out, int64_t(i), FromFloat(scratch_[i]));
  return pcm;
}

PCMBuffer SignalGenerator::Clean(int64_t count, double freq, double amp, int64_t ramp) {
  for (const CleanTone& tone : clean_) {
    if (tone.Count == count && tone.Frequency == freq && tone.Amplitude == amp &&
        tone.Ramp == ramp) {
      return tone.Samples;
    }
  }
  SynthesiseTone(count, freq, amp, ramp);
  PCMBuffer pcm = FromScratch();
  if (clean_.size() == kCleanTonesKept) clean_.erase(clean_.begin());
  clean_.push_back({count, freq, amp, ramp, pcm});
  return pcm;
}

PCMBuffer SignalGenerator::TonePCM(int64_t count, double freq, double amp) {
  ToneShape tone{count, freq, amp, true};
  for (const auto& stage : stages_) stage->ShapeTone(clock_, tone);
  const int64_t n = std::max<int64_t>(tone.Count, 0);
  const int64_t ramp = tone.Ramped ? std::min<int64_t>(n / 4, max_ramp_) : 0;

  PCMBuffer pcm;
  if (n > 0) {
    if (adds_to_tones_) {
      SynthesiseTone(n, tone.Frequency, tone.Amplitude, ramp);
      for (const auto& stage : stages_) stage->AddToTone(scratch_);
      pcm = FromScratch();
    } else {
      pcm = Clean(n, tone.Frequency, tone.Amplitude, ramp);
    }
  }
  Advance(n);
  return pcm;
}

PCMBuffer SignalGenerator::SilencePCM(int64_t count) {
  for (const auto& stage : stages_) stage->ShapeGap(clock_, count);
  const int64_t n = std::max<int64_t>(count, 0);

  PCMBuffer pcm;
  if (n > 0) {
    if (adds_to_gaps_) {
      scratch_.assign(size_t(n), 0.0f);
      for (const auto& stage : stages_) stage->AddToGap(scratch_);
      pcm = FromScratch();
    } else {
      pcm.resize(size_t(2 * n));
      for (size_t k = 0; k < pcm.size(); k += 2) pcm[k] = 3;
    }
  }
  Advance(n);
  return pcm;
}

}  // namespace kivo::morse
