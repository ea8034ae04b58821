#include "practice/send_duration.h"

#include <cmath>

#include "morse/audio_stream.h"
#include "morse/code_elements.h"
#include "morse/tokenizer.h"

namespace kivo::practice {
namespace {

// The runner's own conversion: duration times the live rate, truncated.
int64_t SamplesOf(double seconds) {
  return static_cast<int64_t>(seconds * morse::kAudioSampleRate);
}

bool UsableSpeed(double wpm) {
  if (!std::isfinite(wpm) || wpm <= 0) return false;
  const double dit = 1.2 / wpm;
  return dit <= 60.0 && SamplesOf(dit) >= 1;
}

bool Graduating(const config::UserSettings& s) { return s.EndSpeed > s.CharacterSpeed; }

}  // namespace

Status CheckTimingSettings(const config::UserSettings& s) {
  const int modes = int{s.UseStandard} + int{s.UseFarnsworth} + int{s.UseWordsworth};
  if (modes != 1) return Status::Error("Exactly one timing mode must be on");
  if (!UsableSpeed(s.CharacterSpeed)) return Status::Error("The character speed is not usable");
  if ((s.UseFarnsworth || s.UseWordsworth) && !UsableSpeed(s.EffectiveSpeed))
    return Status::Error("The effective speed is not usable");
  if (Graduating(s) && !UsableSpeed(s.EndSpeed))
    return Status::Error("The end speed is not usable");
  return Status::OK();
}

int64_t WordSamples(const std::string& word, const morse::Timing& timing,
                    const morse::CodeTables& tables) {
  const std::vector<std::string> tokens = morse::Tokenize(word);
  int64_t total = 0;
  for (size_t j = 0; j < tokens.size(); ++j) {
    const std::string* code = tables.TokenCode(tokens[j]);
    if (code == nullptr) continue;
    morse::ForEachElement(
        *code, [&](bool dah) { total += SamplesOf(dah ? timing.Dah : timing.Dit); },
        [&](morse::ElementGapKind kind) {
          total += SamplesOf(kind == morse::ElementGapKind::kCharacter ? timing.CharGap
                                                                       : timing.ElementGap);
        });
    if (j + 1 < tokens.size()) total += SamplesOf(timing.CharGap);
  }
  return total + SamplesOf(timing.WordGap);
}

Status PlaylistSamples(const std::vector<std::string>& words, const config::UserSettings& settings,
                       const morse::CodeTables& tables, int64_t* samples) {
  if (Status s = CheckTimingSettings(settings); !s.ok()) return s;
  int64_t total = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    config::UserSettings copy = settings;
    morse::ApplyGraduatingSpeed(copy, i, words.size());
    total += WordSamples(words[i], morse::GetTiming(false, copy), tables);
  }
  *samples = total;
  return Status::OK();
}

Status FillSeconds(const std::function<std::string()>& next, double seconds,
                   const config::UserSettings& settings, const morse::CodeTables& tables,
                   std::vector<std::string>* groups) {
  if (Status s = CheckTimingSettings(settings); !s.ok()) return s;
  if (!std::isfinite(seconds) || seconds <= 0) return Status::Error("The duration is not usable");
  const double target = seconds * morse::kAudioSampleRate;
  if (!Graduating(settings)) {
    // Every word has the same timing: add word by word.
    const morse::Timing timing = morse::GetTiming(false, settings);
    int64_t total = 0;
    for (;;) {
      std::string group = next();
      const int64_t more = WordSamples(group, timing, tables);
      if (!groups->empty() && static_cast<double>(total + more) > target) break;
      total += more;
      groups->push_back(std::move(group));
      if (static_cast<double>(total) > target) break;  // a lone first group longer than all
    }
    return Status::OK();
  }
  // The speed of every word depends on the playlist's length: measure the
  // whole candidate playlist each time.
  for (;;) {
    groups->push_back(next());
    int64_t total = 0;
    if (Status s = PlaylistSamples(*groups, settings, tables, &total); !s.ok()) return s;
    if (static_cast<double>(total) > target) {
      if (groups->size() > 1) groups->pop_back();
      break;
    }
  }
  return Status::OK();
}

}  // namespace kivo::practice
