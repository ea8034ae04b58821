// Words as sound: the blocks of one word (one per element and per gap, as
// the audio output stream plays them) or the samples of a whole text, made
// by one SignalGenerator with the durations of a Timing.
//
// Codes come from the caller's code tables (a prosign token by its name
// upper-cased, any other token by its first character); a token without a
// code adds nothing at all, not even a gap. The elements sound as
// code_elements.h walks them (BK as B and K). Sample counts are each
// duration × the generator's rate, truncated (SampleCount), asked of the
// generator, whose buffers may be longer or shorter (speed drift). Tones are
// made at the word's Timing.Tone and the generator's Amplitude.
//
// Runs on the thread that uses the generator.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/signal_generator.h"
#include "morse/synth.h"
#include "morse/timing.h"

namespace kivo::morse {

// Appends the blocks of `word` to `out`: per token with a code, one tone
// block per element (the first carrying the token and every block the
// token's index in the word), element gaps between the elements and a
// character gap after every token but the last. No word gap. Stops adding
// once `*stop` is set (never when `stop` is null).
void buildWordBuffer(const std::string& word, const Timing& timing, const CodeTables& tables,
                     SignalGenerator& generator, std::vector<audioBlock>& out,
                     const std::atomic<bool>* stop = nullptr);

// The samples of `text`: its words (split at spaces) one after another,
// each followed by its word gap, as one buffer.
PCMBuffer RenderText(const std::string& text, const Timing& timing, const CodeTables& tables,
                     SignalGenerator& generator);

}  // namespace kivo::morse
