#include "drills/drill_sound.h"

#include "morse/word_synthesis.h"

namespace kivo::drills {

DrillSound RenderDrillSound(const std::string& text, const morse::Timing& timing,
                            const morse::CodeTables& tables, morse::SignalGenerator& generator) {
  DrillSound sound;
  morse::buildWordBuffer(text, timing, tables, generator, sound.Blocks);
  for (const morse::audioBlock& block : sound.Blocks)
    sound.EndSample += static_cast<int64_t>(block.samples.size() / 2);
  // The word gap: not part of the sound a response time is measured from.
  sound.Blocks.push_back(
      {generator.SilencePCM(morse::SampleCount(timing.WordGap, generator.Rate())), "", -1});
  return sound;
}

}  // namespace kivo::drills
