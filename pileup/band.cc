#include "pileup/band.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

#include "morse/code_table.h"
#include "morse/fading_stage.h"
#include "morse/mixer.h"
#include "morse/signal_generator.h"
#include "morse/static_stage.h"
#include "morse/timing.h"
#include "morse/word_synthesis.h"
#include "pileup/receiver.h"
#include "practice/random.h"

namespace kivo::pileup {
namespace {

// Every signal is made at the session's own amplitude; its strength is its
// gain in the mix.
constexpr double kSignalAmplitude = 0.5;
constexpr double kQrnGain = 0.6;
// A cut signal fades out over this many samples instead of clicking.
constexpr int64_t kCutRamp = 240;

const morse::CodeTables& Tables() {
  static const morse::CodeTables tables =
      morse::BuildCodeTables(false, false, false, false, "", "");
  return tables;
}

int16_t ToSample(float x) {
  x = std::clamp(x, -1.0f, 1.0f);
  return static_cast<int16_t>(x * 32767.0f);
}

void Append(std::span<const float> samples, morse::PCMBuffer& out) {
  for (float x : samples) {
    const auto v = static_cast<uint16_t>(ToSample(x));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
}

RunConfig QrmConfig(RunConfig c) {
  c.Seed = c.Seed * 31 + 17;
  return c;
}

}  // namespace

struct Band::Noise {
  std::optional<morse::SignalGenerator> Static;  // QRN
  // QRM: other stations calling CQ and working each other near your pitch.
  bool Qrm = false;
  practice::PracticeRandom Random;
  CallerDeck Calls;
  size_t NextCall = 0;
  Ticks NextQrm = 0;
  Noise(const RunConfig& c) : Random(c.Seed ^ 0x51A7E5u), Calls(QrmConfig(c)) {}
};

Band::Band(const RunConfig& config, BandOptions options)
    : config_(ClampedConfig(config)), deck_(config_) {
  if (options.Receiver)
    receiver_ = std::make_unique<Receiver>(config_.PitchHz, config_.BandwidthHz);
  if (config_.Qrn || config_.Qrm) {
    noise_ = std::make_unique<Noise>(config_);
    if (config_.Qrn) {
      std::vector<std::unique_ptr<morse::ImpairmentStage>> stages;
      stages.push_back(std::make_unique<morse::StaticStage>(0.12f, 2, config_.Seed ^ 0xC0FFEEu));
      noise_->Static.emplace(
          morse::SignalParams{
              .Rate = kTicksPerSecond, .Amplitude = kSignalAmplitude, .StartClock = 0},
          std::move(stages));
    }
    noise_->Qrm = config_.Qrm;
    noise_->NextQrm = Milliseconds(noise_->Random.Between(500, 3000));
  }
}

Band::~Band() = default;

void Band::SetRit(int hz) {
  if (receiver_) receiver_->SetRit(std::clamp(hz, -kMaxRit, kMaxRit));
}

int Band::rit() const { return receiver_ ? receiver_->rit() : 0; }

void Band::AddSignal(uint64_t id, Ticks start, const std::string& text, double wpm, int pitch,
                     int strength_db, double fade_period, double start_clock) {
  std::vector<std::unique_ptr<morse::ImpairmentStage>> stages;
  if (config_.Qsb) stages.push_back(std::make_unique<morse::FadingStage>(0.45, 0.55, fade_period));
  if (config_.Flutter) stages.push_back(std::make_unique<morse::FadingStage>(0.3, 0.7, 0.35));
  morse::SignalGenerator generator(
      morse::SignalParams{
          .Rate = kTicksPerSecond, .Amplitude = kSignalAmplitude, .StartClock = start_clock},
      std::move(stages));
  const morse::Timing timing =
      morse::TimingFor(wpm, wpm, morse::SpacingMode::kStandard, std::max(50, pitch));
  Signal s;
  s.Id = id;
  s.Start = start;
  s.Pcm = morse::RenderText(text, timing, Tables(), generator);
  s.Gain = std::pow(10.0, strength_db / 20.0);
  signals_.push_back(std::move(s));
}

void Band::Apply(const std::vector<BandEvent>& events) {
  for (const BandEvent& e : events) {
    const Transmission& tx = e.Tx;
    if (tx.Station == kYou) continue;
    if (e.What == BandEvent::Kind::Start) {
      const CallerProfile& p = deck_.At(static_cast<size_t>(tx.Station));
      AddSignal(tx.Id, std::max(tx.Start, position_), tx.Text, tx.Wpm,
                config_.PitchHz + tx.PitchOffsetHz, tx.StrengthDb, p.FadePeriodS,
                static_cast<double>(p.NoiseSeed % 1000));
      continue;
    }
    for (Signal& s : signals_) {
      if (s.Id != tx.Id) continue;
      const Ticks keep = std::clamp<Ticks>(tx.End - s.Start, 0, s.End() - s.Start);
      s.Pcm.resize(static_cast<size_t>(keep) * 2);
      const Ticks ramp = std::min(kCutRamp, keep);
      for (Ticks i = 0; i < ramp; ++i) {
        const size_t at = static_cast<size_t>(keep - ramp + i) * 2;
        const auto v = static_cast<int16_t>(s.Pcm[at] | (s.Pcm[at + 1] << 8));
        const auto scaled = static_cast<uint16_t>(
            static_cast<int16_t>(v * static_cast<double>(ramp - i) / static_cast<double>(ramp)));
        s.Pcm[at] = static_cast<uint8_t>(scaled & 0xFF);
        s.Pcm[at + 1] = static_cast<uint8_t>(scaled >> 8);
      }
    }
  }
}

int QrmPitchHz(int pitch_hz, int offset_hz) {
  return pitch_hz + offset_hz >= kLowestCallerPitchHz ? pitch_hz + offset_hz
                                                      : pitch_hz + std::abs(offset_hz);
}

void Band::StartQrm() {
  Noise& n = *noise_;
  const CallerProfile& p = n.Calls.At(n.NextCall++);
  std::string text;
  switch (n.Random.Below(3)) {
    case 0:
      text = "CQ TEST " + p.Call + " " + p.Call;
      break;
    case 1:
      text = p.Call + " 5NN " + std::to_string(n.Random.Between(1, 900));
      break;
    default:
      text = "TU " + p.Call + " TEST";
      break;
  }
  const int bw = config_.BandwidthHz;
  int offset = static_cast<int>(n.Random.Between(bw * 3 / 10, bw * 3 / 2));
  if (n.Random.Chance(1, 2)) offset = -offset;
  const double wpm = std::max<int64_t>(12, config_.Wpm + n.Random.Between(-8, 8));
  const int strength = static_cast<int>(n.Random.Between(-24, -6));
  AddSignal(0, n.NextQrm, text, wpm, QrmPitchHz(config_.PitchHz, offset), strength, p.FadePeriodS,
            static_cast<double>(p.NoiseSeed % 1000));
  n.NextQrm = signals_.back().End() + Milliseconds(n.Random.Between(300, 4000));
}

void Band::Render(int64_t count, morse::PCMBuffer& out) {
  std::vector<std::span<const uint8_t>> spans;
  std::vector<double> gains;
  morse::PCMBuffer noise;
  while (count > 0) {
    if (noise_ && noise_->Qrm && noise_->NextQrm <= position_) StartQrm();
    // A stretch ends where the next signal begins, so every signal of a
    // stretch starts at its first sample.
    Ticks end = position_ + count;
    for (const Signal& s : signals_)
      if (s.Start > position_ && s.Start < end) end = s.Start;
    if (noise_ && noise_->Qrm && noise_->NextQrm > position_ && noise_->NextQrm < end)
      end = noise_->NextQrm;
    const Ticks n = end - position_;

    spans.clear();
    gains.clear();
    for (const Signal& s : signals_) {
      if (s.Start > position_ || s.End() <= position_) continue;
      const size_t from = static_cast<size_t>(position_ - s.Start) * 2;
      const size_t to = std::min(s.Pcm.size(), static_cast<size_t>(end - s.Start) * 2);
      spans.emplace_back(s.Pcm.data() + from, to - from);
      gains.push_back(s.Gain);
    }
    if (noise_ && noise_->Static) {
      noise = noise_->Static->SilencePCM(n);
      spans.emplace_back(noise.data(), noise.size());
      gains.push_back(kQrnGain);
    }
    const morse::Mixer mixer(gains);
    if (!receiver_) {
      morse::PCMBuffer mixed = mixer.Mix(spans);
      mixed.resize(static_cast<size_t>(n) * 2, 0);
      out.insert(out.end(), mixed.begin(), mixed.end());
    } else {
      std::vector<float> mixed = mixer.MixToFloat(spans);
      mixed.resize(static_cast<size_t>(n), 0.0f);
      receiver_->Process(mixed);
      Append(mixed, out);
    }
    position_ = end;
    count -= n;
    std::erase_if(signals_, [&](const Signal& s) { return s.End() <= position_; });
  }
}

}  // namespace kivo::pileup
