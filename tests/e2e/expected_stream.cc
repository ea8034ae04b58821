// Writes to standard output the sample stream a played session of the text
// in argv[1] must deliver to the sound device, with the settings file and
// word list kivo itself would read (run it in kivo's working folder with the
// same XDG_CONFIG_HOME). It renders the session's playlist word by word with
// the engine's own synthesis, each word followed by its word gap, exactly as
// the session runner hands the words over, but straight into one buffer:
// no device, no stream, nothing that could drop or insert a sample. The
// end-to-end test compares the device's whole recording with it.
//
// Noise and drift must be off (they make every run different).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/framed_text.h"
#include "morse/iwr_manager.h"
#include "morse/playlist.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"
#include "morse/word_synthesis.h"
#include "parser/prepare.h"

namespace {

using namespace kivo;

int64_t Samples(double seconds) { return static_cast<int64_t>(seconds * morse::kAudioSampleRate); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TEXT > stream.raw\n", argv[0]);
    return 2;
  }
  config::LoadConfig();
  config::UpdateSettings([](config::UserSettings& live) { parser::FillDefaultMessages(&live); });
  const config::UserSettings settings = config::CurrentSettings();
  morse::RebuildMorseTable(settings.UseExtendedPunctuation, settings.UseEuropeanChars,
                           settings.UseSkip, settings.SkipList, settings.EuropeanSkipList);
  const std::shared_ptr<const morse::CodeTables> tables = morse::LiveCodeTables();
  morse::IWRManager manager;
  manager.IWREnabled.store(true);
  (void)manager.LoadIWRFile();
  const std::shared_ptr<const morse::WordMap> words = manager.Words();
  const bool matching = manager.IWREnabled.load();

  const morse::FramedText text = parser::PrepareForPlay(argv[1], settings, *tables);
  morse::PlaylistRandom rng = morse::NewPlaylistRandom();
  std::vector<morse::PlayContext> playlist;
  const morse::SessionPlaylistSource source{
      text.Text,
      text.StartWords,
      text.EndWords,
      settings,
      *tables,
      [&](const std::string& form) { return matching && words->count(form) > 0; },
      [] { return false; }};
  if (!morse::BuildSessionPlaylist(source, rng, &playlist)) return 1;

  std::vector<uint8_t> out;
  morse::SignalGenerator generator;
  std::vector<morse::audioBlock> blocks;
  for (size_t i = 0; i < playlist.size(); ++i) {
    config::UserSettings copy = settings;
    morse::ApplyGraduatingSpeed(copy, i, playlist.size());
    const morse::Timing timing = morse::GetTiming(playlist[i].IsIWR, copy);
    morse::buildWordBuffer(playlist[i].Word, timing, *tables, generator, blocks);
    blocks.push_back({generator.SilencePCM(Samples(timing.WordGap)), " ", -1});
    for (const morse::audioBlock& block : blocks) {
      out.insert(out.end(), block.samples.begin(), block.samples.end());
    }
    blocks.clear();
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
