#include "morse/wav_render.h"

#include <cstring>
#include <map>
#include <utility>

#include "morse/code_elements.h"
#include "morse/sndfile/audio_file_writer.h"
#include "morse/synth.h"
#include "morse/timing.h"
#include "morse/tokenizer.h"

namespace kivo::morse {

namespace {

constexpr double kAmplitude = 0.5;
constexpr int64_t kNoTone = -1;

// The file as a list of runs: a cached tone (index into the tone cache) or
// zeros. Built first so that the buffer can be allocated at its final size.
struct Run {
  int64_t Samples;
  int64_t ToneIndex;  // kNoTone for silence
};

class Plan {
 public:
  explicit Plan(int64_t rate) : rate_(rate) {}

  void Tone(double seconds, int64_t freq) {
    const int64_t samples = SampleCount(seconds, rate_);
    if (samples <= 0) return;
    auto [it, added] = index_.try_emplace({samples, freq}, int64_t(tones_.size()));
    if (added) tones_.push_back(TonePCM16Bit(samples, rate_, double(freq), kAmplitude));
    runs_.push_back({samples, it->second});
    total_ += samples;
  }

  void Silence(double seconds) {
    const int64_t samples = SampleCount(seconds, rate_);
    if (samples <= 0) return;
    if (!runs_.empty() && runs_.back().ToneIndex == kNoTone) {
      runs_.back().Samples += samples;
    } else {
      runs_.push_back({samples, kNoTone});
    }
    total_ += samples;
  }

  int64_t TotalSamples() const { return total_; }

  // Writes every run's bytes to `out`, which holds 2 × TotalSamples() bytes.
  void Fill(uint8_t* out) const {
    for (const Run& run : runs_) {
      const size_t bytes = size_t(run.Samples) * 2;
      if (run.ToneIndex == kNoTone) {
        std::memset(out, 0, bytes);
      } else {
        std::memcpy(out, tones_[size_t(run.ToneIndex)].data(), bytes);
      }
      out += bytes;
    }
  }

 private:
  int64_t rate_;
  int64_t total_ = 0;
  std::vector<Run> runs_;
  std::vector<PCMBuffer> tones_;
  std::map<std::pair<int64_t, int64_t>, int64_t> index_;  // (samples, Hz) -> tone
};

// The elements and gaps of one word, without its word gap. In the code of a
// prosign made of two letter groups ("-... -.-"), the space stands for the gap
// between two characters, so BK sounds as B and K.
void PlanWord(const std::string& word, const Timing& t, const CodeTables& tables, Plan* plan) {
  const std::vector<std::string> tokens = Tokenize(word);
  for (size_t j = 0; j < tokens.size(); ++j) {
    const std::string* code = tables.TokenCode(tokens[j]);
    if (!code) continue;
    ForEachElement(
        *code, [&](bool dah) { plan->Tone(dah ? t.Dah : t.Dit, t.Tone); },
        [&](ElementGapKind kind) {
          plan->Silence(kind == ElementGapKind::kCharacter ? t.CharGap : t.ElementGap);
        });
    if (j + 1 < tokens.size()) plan->Silence(t.CharGap);
  }
}

}  // namespace

Status RenderWAV(const std::vector<PlayContext>& playlist, int64_t rate,
                 const config::UserSettings& settings, const CodeTables& tables, WAVBytes* out) {
  Plan plan(rate);
  const size_t n = playlist.size();
  for (size_t i = 0; i < n; ++i) {
    config::UserSettings copy = settings;
    ApplyGraduatingSpeed(copy, i, n);
    const Timing t = GetTiming(playlist[i].IsIWR, copy);
    PlanWord(playlist[i].Word, t, tables, &plan);
    if (i + 1 < n) plan.Silence(t.WordGap);
  }
  plan.Silence(0.5);  // closing silence

  const uint64_t data_bytes = uint64_t(plan.TotalSamples()) * 2;
  if (data_bytes > uint64_t(UINT32_MAX) - 36) {
    return Status::Error("WAV data of " + std::to_string(data_bytes) +
                         " bytes exceeds the 4 GiB limit of the format");
  }
  out->Size = kWavHeaderSize + size_t(data_bytes);
  // Left uninitialised on purpose: every byte is written exactly once below.
  out->Data.reset(new uint8_t[out->Size]);
  const auto header = createWavHeader(uint32_t(data_bytes), uint32_t(rate));
  std::memcpy(out->Data.get(), header.data(), header.size());
  plan.Fill(out->Data.get() + kWavHeaderSize);
  return Status::OK();
}

Status RenderWAVToFile(const std::vector<PlayContext>& playlist, const std::string& path,
                       int64_t rate, const config::UserSettings& settings,
                       const CodeTables& tables) {
  WAVBytes bytes;
  Status status = RenderWAV(playlist, rate, settings, tables, &bytes);
  if (!status.ok()) return status;
  const std::string temporary = TemporaryPathFor(path);
  status = MakeAudioFileWriter(AudioFileFormat::Wav, 0)
               ->Write(temporary, WAVSamples(bytes), int(rate), AudioFileTags{});
  if (!status.ok()) return NamedAsFinal(status, temporary, path);
  return PutInPlace(temporary, path);
}

}  // namespace kivo::morse
