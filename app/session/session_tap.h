// The small hooks through which playback tells training what happened: each
// token the echo would show, and the end of each session. Every session is
// recorded in the history when it ends; a copy session is recorded by the
// copy screen (with its score) instead. UI thread only.
#pragma once

#include <string>

namespace kivo::app {

// A token the echo would show (after EchoToken). True when a copy session
// owns the session: its text is kept for scoring and the echo is not shown.
bool TapSounded(const std::string& token, int index);

// A token TapSounded was given did not sound whole (a stop cut it). True
// when a copy session owns the session: its kept text drops the token.
bool TapCut(const std::string& token, int index);

// The session runner has returned (finished, stopped or failed).
void TapSessionEnded();

}  // namespace kivo::app
