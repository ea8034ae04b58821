// Tone and silence synthesis: the PCM of every element (dit or dah) and gap.
//
// PCM buffers are signed 16-bit little-endian mono samples, two bytes per
// sample; every call returns a new buffer owned by the caller.
//
// Two generators exist:
//   - TonePCM / SilencePCM: live playback at 48 000 Hz with the simulated radio
//     impairments (static with lightning crashes, fading, tone drift, speed
//     drift, key clicks). They keep process-wide synthesis state (a clock that
//     drives the drift and fading cycles, the crash now sounding) that lives
//     for the whole process and is never reset, so cycles run on across
//     elements, words and sessions. Session worker only, one call at a time:
//     nothing else touches that state, so it has no lock.
//   - TonePCM16Bit: a clean tone at any rate for WAV files. No state; any
//     thread.
//
// Unless key clicks are on, every tone rises and falls on a raised-cosine
// ramp of up to 5 ms (a quarter of the tone when that is shorter).
#pragma once

#include <cstdint>
#include <vector>

namespace kivo::morse {

using PCMBuffer = std::vector<uint8_t>;

// A tone of `count` samples at 48 000 Hz, frequency `freq` Hz and amplitude
// `amp` (0..1), with the impairments chosen in the live settings. The
// settings are read once at the start of the call (levels and the key-click
// switch alike), so a change takes effect from the next element or gap and
// never half-way through one. With speed drift on, the buffer holds a
// different number of samples than asked for; callers use its length.
// Advances the synthesis clock by the samples produced. Session worker only.
PCMBuffer TonePCM(int64_t count, double freq, double amp);

// `count` samples of live silence at 48 000 Hz: the value 3 without static,
// hiss (and crashes) with it; stretched or shrunk by speed drift. Advances the
// synthesis clock. Session worker only.
PCMBuffer SilencePCM(int64_t count);

// A clean tone of `count` samples at `rate` Hz: raised-cosine ramp of
// min(count / 4, round(0.005 × rate)) samples, no impairment, no state. Any
// thread.
PCMBuffer TonePCM16Bit(int64_t count, int64_t rate, double freq, double amp);

// The process-wide synthesis state.
struct SynthState {
  // Seconds of audio produced so far by TonePCM and SilencePCM at 48 000 Hz.
  double SynthClock = 0;
  // Samples left in the lightning crash now sounding; 0 when none.
  int64_t CrashSamplesLeft = 0;
  // Loudness of the crash now sounding.
  float CrashLevel = 0;
};

// Test seams only: the program never resets or reseeds the synthesis state
// (the generator is seeded unpredictably at start). Not thread-safe; call
// only while no synthesis runs.
SynthState SynthStateForTesting();
void SetSynthStateForTesting(const SynthState& state);
void ReseedSynthRandomForTesting(uint64_t seed);

}  // namespace kivo::morse
