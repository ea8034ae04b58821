// The small hooks through which playback tells training what happened: each
// token the echo would show, and the end of each session. Training lies above
// this room, so it hands its handlers in once at start-up (SetSessionTap,
// before the event loop runs); playback calls them through ReportSounded and
// ReportSessionEnded, which do nothing until a tap is set. Every session is
// recorded in the history when it ends; a copy session is recorded by the
// copy screen (with its score) instead. UI thread only.
#pragma once

#include <functional>
#include <string>

namespace kivo::app {

struct SessionTap {
  // A token the echo would show (after EchoToken). Returns true when a copy
  // session owns the session: its text is kept for scoring and the echo is
  // not shown.
  std::function<bool(const std::string& token, int index)> Sounded;
  // A token Sounded was given did not sound whole (a stop cut it). Returns
  // true when a copy session owns the session: its kept text drops the token.
  std::function<bool(const std::string& token, int index)> Cut;
  // The session runner has returned (finished, stopped or failed).
  std::function<void()> SessionEnded;
};

// Start-up, once, before the event loop runs.
void SetSessionTap(SessionTap tap);

// What playback calls: the tap's handlers, or nothing (false) before one is set.
bool ReportSounded(const std::string& token, int index);
bool ReportCut(const std::string& token, int index);
void ReportSessionEnded();

}  // namespace kivo::app
