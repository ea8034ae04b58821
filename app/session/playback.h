// Playback control: the play, pause, resume and stop decisions, the session
// start (text preparation, framing, start-delay countdown) and the play-time
// accounting into the lifetime total.
//
// State machine (PlayState, with StartPending beside it):
//   ready/stopped --play--> playing (StartDelay <= 0) or ready + StartPending
//   countdown done --> playing;  playing --play--> paused --resume--> playing
//   playing/paused --stop--> stopped;  runner returned --> stopped or ready
//   runner failed --> stopped with the "Engine Crashed!" status.
//
// Threads: handlePlayPause, stopAudio and lockPlayTime run on the UI thread.
// The countdown and the session run on workers of their own, which change
// the screen only through PostAndWait and never hold PlayLock while they
// wait for the UI thread. Workers still running at exit are abandoned.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace kivo::morse {
class IWRManager;
}

namespace kivo::app {

// Play requests closer than this to the last accepted one are ignored.
inline constexpr std::chrono::milliseconds kPlayDebounce{250};

// Ctrl-P (ready, playing, stopped) and Ctrl-R (paused): start, pause or
// resume. Ignored during a countdown and within 250 ms of the last accepted
// request. UI thread; holds PlayLock throughout, including the text
// preparation.
void handlePlayPause(morse::IWRManager& manager);

// Prepares and frames the input box text and starts the session, or the
// countdown when StartDelay > 0, under a new session number (AppState's
// Session). Never waits for an earlier session's worker: the new worker does
// that. Called by handlePlayPause with PlayLock held. UI thread.
void startAudioSequence(morse::IWRManager& manager);

// One session on the calling worker. Waits until the previous session's
// worker has returned (SessionWorkerLock), then, when `session` is still the
// newest and not stopped, clears StopRequested on the UI thread and runs
// RunIWR; then the completion step on the UI thread, which changes nothing
// when a newer session has started meanwhile. A failure of the runner is logged ("Panic Error: %v")
// and shown as " [red::b]Engine Crashed![::-]" in the stopped state; the play time of a failed
// session is never added to the lifetime total.
void runEngine(const std::string& text, morse::IWRManager& manager, uint64_t session);

// Stops the session (or the countdown): StopRequested on, Paused off, the
// session marked stopped (StoppedSession), play time accounted, echo shown, state stopped. UI
// thread.
void stopAudio();

// Adds the session's play time (without pauses) to LifetimePlaySeconds in
// whole seconds and saves the settings, once per session. UI thread.
void lockPlayTime();

// The input box text while the countdown shows `n` seconds to go.
std::string CountdownText(int64_t n);

}  // namespace kivo::app
