#include "morse/session_runner.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/worker.h"
#include "config/settings.h"
#include "morse/audio_stream.h"
#include "morse/code_elements.h"
#include "morse/iwr_manager.h"
#include "morse/playlist.h"
#include "morse/synth.h"
#include "morse/tokenizer.h"
#include "morse/wav_render.h"

namespace kivo::morse {
namespace {

constexpr int64_t kSessionWAVRate = 11025;
constexpr auto kPausePoll = std::chrono::milliseconds(100);
constexpr auto kDelayedStop = std::chrono::seconds(2);

// Counts sessions. The delayed "STOP" of a rendered session belongs to that
// session only: once a newer session has started it would end the wrong one.
std::atomic<uint64_t> session_generation{0};

int64_t Samples(double seconds) { return SampleCount(seconds, kAudioSampleRate); }

void RenderSession(SessionId session, const std::vector<PlayContext>& playlist,
                   const config::UserSettings& settings, const CodeTables& tables) {
  ReportStatus(session, kGeneratingWAVStatus);
  const std::string name = SessionWAVFileName(settings.CharacterSpeed, settings.EffectiveSpeed);
  Status written = RenderWAVToFile(playlist, name, kSessionWAVRate, settings, tables);
  ReportStatus(session, written.ok() ? kWAVSavedStatusPrefix + name : std::string(kWAVErrorStatus));
  // The caller's completion step runs first; the session ends with this
  // report two seconds later, unless another session has started meanwhile.
  const uint64_t generation = session_generation.load();
  worker::Start("delayed stop", [generation, session] {
    std::this_thread::sleep_for(kDelayedStop);
    if (session_generation.load() == generation) ReportStatus(session, kStopStatus);
  });
}

void PlaySession(SessionId session, const std::vector<PlayContext>& playlist,
                 const CodeTables& tables, const IWRManager& manager, const WordMap& words) {
  const size_t n = playlist.size();
  for (size_t i = 0; i < n; ++i) {
    while (Paused.load() && !StopRequested.load()) std::this_thread::sleep_for(kPausePoll);
    if (StopRequested.load()) break;

    const PlayContext& entry = playlist[i];
    config::UserSettings copy = config::CurrentSettings();
    ApplyGraduatingSpeed(copy, i, n);
    const Timing timing = GetTiming(entry.IsIWR, copy);

    buildWordBuffer(entry.Word, entry.IsIWR, entry.HideText, timing, tables);
    AudioQueue.push_back({SilencePCM(Samples(timing.WordGap)), " ", -1});
    Flush(session);

    const bool matched = manager.IWREnabled.load() && words.count(entry.Word) > 0;
    ReportWordPlayed(session, entry.Word, matched);
  }
  // Flush handed the last word back while its tail was still queued for the
  // device; the session is over only once that tail has sounded (or, after
  // a stop, once the device has let go of it).
  Drain(session);
  Paused.store(false);
  ReportStatus(session, kStopStatus);
}

}  // namespace

std::string SessionWAVFileName(double character_speed, double effective_speed) {
  return "kivo_output_" + getSpeedBlock(character_speed, effective_speed) + ".wav";
}

void buildWordBuffer(const std::string& word, bool /*iwr*/, bool /*hide*/, const Timing& timing,
                     const CodeTables& tables) {
  const std::vector<std::string> tokens = Tokenize(word);
  const double freq = static_cast<double>(timing.Tone);
  for (size_t j = 0; j < tokens.size() && !StopRequested.load(); ++j) {
    const std::string* code = tables.TokenCode(tokens[j]);
    if (code == nullptr) continue;
    const int index = static_cast<int>(j);
    bool first = true;
    ForEachElement(
        *code,
        [&](bool dah) {
          AudioQueue.push_back({TonePCM(Samples(dah ? timing.Dah : timing.Dit), freq, 0.5),
                                first ? tokens[j] : std::string(), index});
          first = false;
        },
        [&](ElementGapKind kind) {
          const double gap =
              kind == ElementGapKind::kCharacter ? timing.CharGap : timing.ElementGap;
          AudioQueue.push_back({SilencePCM(Samples(gap)), "", index});
        });
    if (j + 1 < tokens.size())
      AudioQueue.push_back({SilencePCM(Samples(timing.CharGap)), "", index});
  }
}

void RunIWR(const FramedText& text, IWRManager& manager, SessionId session) {
  session_generation.fetch_add(1);
  PlaylistRandom rng = NewPlaylistRandom();
  // The snapshots this session reads from start to end.
  const config::UserSettings settings = config::CurrentSettings();
  const std::shared_ptr<const CodeTables> tables = LiveCodeTables();
  const std::shared_ptr<const WordMap> words = manager.Words();
  const bool matching = manager.IWREnabled.load();

  std::vector<PlayContext> playlist;
  const SessionPlaylistSource source{
      text.Text,
      text.StartWords,
      text.EndWords,
      settings,
      *tables,
      [&](const std::string& form) { return matching && words->count(form) > 0; },
      [] { return StopRequested.load(); }};
  if (!BuildSessionPlaylist(source, rng, &playlist)) return;

  if (settings.UseWave) {
    RenderSession(session, playlist, settings, *tables);
    return;
  }
  PlaySession(session, playlist, *tables, manager, *words);
}

}  // namespace kivo::morse
