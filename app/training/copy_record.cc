#include "app/training/copy_record.h"

#include <ctime>

#include "history/utc_time.h"

namespace kivo::app {

std::string UtcText(std::chrono::system_clock::time_point t) {
  return history::UtcTimeText(std::chrono::system_clock::to_time_t(t));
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
