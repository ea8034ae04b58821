// A settings document goes the way a hand-edited file goes at start-up:
// decoded, brought into the playable range, then timed and rendered to WAV
// bytes. No input may reach undefined behaviour (the fuzz build stops at the
// first sanitizer report), and a render that succeeds holds samples.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_bounds.h"
#include "config/settings_json.h"
#include "morse/code_table.h"
#include "morse/play_context.h"
#include "morse/timing.h"
#include "morse/wav_render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kivo;
  const std::string doc(reinterpret_cast<const char*>(data), size);
  config::UserSettings s;
  (void)config::DecodeSettings(doc, &s);

  // Timing and sample counts of the raw values: defined for every input.
  for (bool iwr : {false, true}) {
    try {
      const morse::Timing t = morse::GetTiming(iwr, s);
      for (double d : {t.Dit, t.Dah, t.CharGap, t.WordGap}) (void)morse::SampleCount(d, 48000);
    } catch (const morse::TimingModeError&) {
    }
  }

  (void)config::BringIntoPlayableRange(&s);
  config::ReplaceSettings(s);  // the synthesiser reads its levels from here
  morse::RebuildMorseTable(s.UseExtendedPunctuation, s.UseEuropeanChars, s.UseSkip, s.SkipList,
                           s.EuropeanSkipList);
  const std::vector<morse::PlayContext> playlist = {{"PARIS", false, false}, {"E", true, false}};
  morse::WAVBytes out;
  try {
    kivo::Status st = morse::RenderWAV(playlist, 11025, s, *morse::LiveCodeTables(), &out);
    if (st.ok() && out.Size <= 44) std::abort();  // a "successful" file of no samples
  } catch (const morse::TimingModeError&) {
  }
  return 0;
}
