// The sound of a drill's character or call: its elements, element gaps and
// character gaps as blocks of a stream at 48 000 Hz from a clean signal
// generator (no impairment: the drills measure recognition, not copying
// through noise), then the silence of a word gap so that the next sound
// never joins it. Pure apart from the generator the caller owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"

namespace kivo::drills {

// A drill's form refuses to start without an open sound device: nothing
// would sound, and every character would count as missed.
inline constexpr char kDrillNeedsSound[] = "The drills need sound, and no sound device is open";
// The first line of a result page when the device went during the drill:
// it ended there, and the character or call that could not sound counts for
// nothing.
inline constexpr char kDrillSoundLost[] = "The sound device went away: the drill ended there.";

struct DrillSound {
  std::vector<morse::audioBlock> Blocks;
  // Samples from the start of the stream to the end of the last element:
  // where a response time starts.
  int64_t EndSample = 0;
};

// The sound of `text` (a character or a call) timed by `timing`, with the
// codes of `tables`, synthesised by `generator`.
DrillSound RenderDrillSound(const std::string& text, const morse::Timing& timing,
                            const morse::CodeTables& tables, morse::SignalGenerator& generator);

}  // namespace kivo::drills
