#include "app/training/copy_record.h"

#include <ctime>
#include <vector>

#include "history/utc_time.h"
#include "morse/playlist.h"
#include "morse/tokenizer.h"
#include "parser/prepare.h"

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

bool SoundedWholeText(const std::string& text, const std::string& sounded,
                      const config::UserSettings& settings, const morse::CodeTables& tables) {
  if (settings.RandomWords) return false;
  const morse::FramedText framed = parser::PrepareForPlay(text, settings, tables);
  std::vector<morse::PlayContext> playlist;
  // Word order and separators are drawn at random; neither changes the count.
  morse::PlaylistRandom rng(0);
  morse::BuildSessionPlaylist(
      {framed.Text, framed.StartWords, framed.EndWords, settings, tables, nullptr, nullptr}, rng,
      &playlist);
  size_t whole = 0;
  for (const morse::PlayContext& entry : playlist) {
    for (const std::string& token : morse::Tokenize(entry.Word)) {
      if (tables.TokenCode(token) != nullptr) ++whole;
    }
  }
  size_t kept = 0;
  for (const std::string& token : morse::Tokenize(sounded)) kept += token == " " ? 0 : 1;
  return kept >= whole;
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
