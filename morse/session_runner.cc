#include "morse/session_runner.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/worker.h"
#include "config/settings.h"
#include "morse/audio_stream.h"
#include "morse/impairments.h"
#include "morse/iwr_manager.h"
#include "morse/playlist.h"
#include "morse/signal_generator.h"
#include "morse/wav_render.h"
#include "morse/word_synthesis.h"

namespace kivo::morse {
namespace {

constexpr int64_t kSessionWAVRate = 11025;
constexpr auto kPausePoll = std::chrono::milliseconds(100);
constexpr auto kDelayedStop = std::chrono::seconds(2);

// Where the drift and fading cycles of the last played session ended: they
// run on from there in the next one, as on a real band. Session workers only
// (one at a time); atomic because consecutive sessions run on different
// threads.
std::atomic<double> cycle_clock{0};

// Counts sessions. The delayed "STOP" of a rendered session belongs to that
// session only: once a newer session has started it would end the wrong one.
std::atomic<uint64_t> session_generation{0};

int64_t Samples(double seconds) { return SampleCount(seconds, kAudioSampleRate); }

void RenderSession(SessionId session, const std::vector<PlayContext>& playlist,
                   const config::UserSettings& settings, const CodeTables& tables) {
  ReportStatus(session, kGeneratingWAVStatus);
  const std::string name =
      SessionWAVFileName(settings.CharacterSpeed, settings.EffectiveSpeed, SpacingOf(settings));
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

// The session's signal: one generator for the whole session, made anew
// (from where the old one's cycles had got to) only when the impairments
// chosen in the settings change between two words.
class SessionSignal {
 public:
  SignalGenerator& For(const ImpairmentSettings& impairments) {
    if (!generator_ || impairments != impairments_) {
      const double clock = generator_ ? generator_->Clock() : cycle_clock.load();
      generator_.emplace(SignalParams{.StartClock = clock}, impairments);
      impairments_ = impairments;
    }
    return *generator_;
  }
  // The slow cycles of the next session go on from where this one's ended.
  ~SessionSignal() {
    if (generator_) cycle_clock.store(generator_->Clock());
  }

 private:
  std::optional<SignalGenerator> generator_;
  ImpairmentSettings impairments_;
};

void PlaySession(SessionId session, const std::vector<PlayContext>& playlist,
                 const CodeTables& tables, const IWRManager& manager, const WordMap& words) {
  SessionSignal signal;
  const size_t n = playlist.size();
  for (size_t i = 0; i < n; ++i) {
    while (Paused.load() && !StopRequested.load()) std::this_thread::sleep_for(kPausePoll);
    if (StopRequested.load()) break;

    const PlayContext& entry = playlist[i];
    // The one read of the settings for this word: speed, tone and
    // impairment changes made meanwhile apply from here.
    config::UserSettings copy = config::CurrentSettings();
    ApplyGraduatingSpeed(copy, i, n);
    const Timing timing = GetTiming(entry.IsIWR, copy);
    SignalGenerator& generator = signal.For(ImpairmentsOf(copy));

    buildWordBuffer(entry.Word, timing, tables, generator, AudioQueue, &StopRequested);
    AudioQueue.push_back({generator.SilencePCM(Samples(timing.WordGap)), " ", -1});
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

std::string SessionWAVFileName(double character_speed, double effective_speed,
                               SpacingMode spacing) {
  return "kivo_output_" + getSpeedBlock(character_speed, effective_speed, spacing) + ".wav";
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
