// The session runner: one prepared practice text turned into sound.
//
// RunIWR first builds the whole playlist (playlist.h) from one copy of the
// settings, the code-table snapshot and the word-list snapshot it takes at
// the start, and keeps those snapshots for the whole session, so a rebuild
// of the tables or a reload of the word list never changes what a running
// session reads. Then it either renders the playlist into one WAV file
// (UseWave) or plays it word by word: before each word it takes a fresh
// settings copy (speed, tone and impairment changes made while paused apply
// from the next word), applies the graduating-speed step, synthesises the
// word into AudioQueue with the session's SignalGenerator (buildWordBuffer,
// word_synthesis.h) and lets Flush play it. The generator lives for the
// session; it is made anew only when the impairments change between words,
// and its drift and fading cycles run on from session to session.
//
// Reports go through the engine hooks (audio_stream.h): OnWordPlayed after
// every entry; OnStatus for the status texts, and "STOP" when the session is
// over (once the last word's closing gap has played out to the device, or at
// once after a stop; 2 seconds after the WAV file was
// written, dropped when another session has started in those 2 seconds, so
// it can never end a later session). A stop while the playlist is being built ends the runner
// without any report.
#pragma once

#include <string>

#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/framed_text.h"
#include "morse/timing.h"

namespace kivo::morse {

class IWRManager;

// Status texts of the render-instead-of-play path.
inline constexpr char kGeneratingWAVStatus[] = " [yellow]Generating .wav file...";
inline constexpr char kWAVErrorStatus[] = " [red]Error generating .wav!";
// Followed by the file name.
inline constexpr char kWAVSavedStatusPrefix[] = " [#00FF00]Saved as ";
// The end-of-session signal passed to OnStatus.
inline constexpr char kStopStatus[] = "STOP";

// Runs one session of `text` (prepared and framed by playback control, with
// its start and end message word counts) with the word list of `manager`
// (ActiveIWRManager); every report of the session carries `session`. Runs on
// the session's worker thread; at most one session at a time, and it is the
// only thread that touches AudioQueue meanwhile. Returns after the last word
// has played out to its last sample (closing word gap included), after a
// stop, or right after the WAV file was written (the delayed "STOP" runs on a
// detached thread of its own that touches nothing but OnStatus). Clears
// Paused when a played session ends. Throws TimingModeError when the settings
// select no timing mode or several; the caller's crash guard catches it.
void RunIWR(const FramedText& text, IWRManager& manager, SessionId session = 0);

// The name of the render-instead-of-play file: "kivo_output_<speed label>.wav"
// (getSpeedBlock).
std::string SessionWAVFileName(double character_speed, double effective_speed, SpacingMode spacing);

}  // namespace kivo::morse
