#include "app/training/copy_record.h"

#include <ctime>

namespace kivo::app {

std::string UtcText(std::chrono::system_clock::time_point t) {
  const std::time_t time = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&time, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

history::SessionRecord SessionRecordOf(const std::string& kind,
                                       std::chrono::system_clock::time_point started,
                                       std::chrono::nanoseconds played,
                                       const config::UserSettings& settings) {
  const bool spaced = settings.UseFarnsworth || settings.UseWordsworth;
  history::SessionRecord r;
  r.StartedAt = UtcText(started);
  r.Seconds = std::chrono::duration<double>(played).count();
  r.Kind = kind;
  r.CharacterWpm = settings.CharacterSpeed;
  r.EffectiveWpm = spaced ? settings.EffectiveSpeed : settings.CharacterSpeed;
  return r;
}

history::CopyResult CopyResultOf(const training::CopyScore& score) {
  history::CopyResult result{
      score.CharsSent, score.CharErrors, score.WordsSent, score.WordsCorrect, {}, {}};
  for (const training::CharCount& ch : score.PerChar) {
    result.Chars.push_back({ch.Character, ch.Sent, ch.Correct});
  }
  for (const training::Confusion& x : score.Confusions) {
    result.Confusions.push_back({x.Sent, x.Copied, x.Count});
  }
  return result;
}

}  // namespace kivo::app
