// The application's side of the engine hooks.
#pragma once

#include <cstdint>
#include <string>

namespace kivo::app {

// Installs OnCharPlayed = onCharPlayed, OnCharCut = onCharCut, OnWordPlayed =
// CountSessionWordPlayed, OnStatus = onStatus and OnFatal = EmergencyQuit.
// Start-up calls it once, before the event loop and before any worker
// exists.
void InstallEngineHooks();

// Every handler acts only on reports of the newest session (AppState's
// Session, compared on the UI thread); a late report of an older session is
// dropped, so it can never stop, echo into or re-label a newer one. After a
// stop, the stopped session's last echo and cut reports change the echo only
// while the input box still shows it, never over what was typed or erased.

// The echo handler: appends a sounded token to EchoText (by the overflow
// rule of the input box) and shows it. Called on the engine's echo task;
// waits until the UI thread has shown it. Never call it on the UI thread.
void onCharPlayed(uint64_t session, const std::string& text, int index);

// The handler of a character cut by a stop: takes it back from EchoText
// (or from the copy session's text) so that what the echo shows is what
// sounded whole. Called on the session worker; waits until the UI thread
// has done it. Never call it on the UI thread.
void onCharCut(uint64_t session, const std::string& text, int index);

// The status handler: "STOP" runs stopAudio and shows "Playback Complete",
// unless a stop has already ended the session (then the screen stays as the
// stop and the user left it); any other text goes to the status line as it
// is. Called on the session
// worker; waits until the UI thread has shown it. Never call it on the UI
// thread.
void onStatus(uint64_t session, const std::string& text);

}  // namespace kivo::app
