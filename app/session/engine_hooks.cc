#include "app/session/engine_hooks.h"

#include "app/session/playback.h"
#include "app/session/session_tap.h"
#include "app/session/watchdog.h"
#include "app/shell/app_state.h"
#include "app/shell/echo.h"
#include "app/shell/main_screen.h"
#include "app/shell/status_lines.h"
#include "morse/audio_stream.h"
#include "morse/session_runner.h"
#include "ui/application.h"

namespace kivo::app {

void InstallEngineHooks() {
  morse::EngineHooks hooks;
  hooks.OnCharPlayed = onCharPlayed;
  hooks.OnCharCut = onCharCut;
  hooks.OnWordPlayed = CountSessionWordPlayed;
  hooks.OnStatus = onStatus;
  // A dead device ends the program whichever session noticed it.
  hooks.OnFatal = [](uint64_t, const std::string& message) { EmergencyQuit(message); };
  morse::InstallHooks(std::move(hooks));
}

namespace {

// A stopped session's runner reports the last of its word after the stop
// has put the echo in the box. Those reports may still correct the echo
// (the character the stop cut is taken back), but only while the box shows
// it: once the user has erased or typed, the box is theirs.
bool EchoOwnsTheBox(uint64_t session) {
  const AppState& s = State();
  return s.StoppedSession != session || InputText() == s.EchoText;
}

}  // namespace

void onCharPlayed(uint64_t session, const std::string& text, int index) {
  std::optional<std::string> token = EchoToken(text, index);
  if (!token) return;
  RunOnUIThread([session, token = std::move(*token), index] {
    if (session != State().Session) return;
    // A copy session keeps what was sounded and shows no echo.
    if (ReportSounded(token, index)) return;
    if (!EchoOwnsTheBox(session)) return;
    int width = 0;
    int height = 0;
    InputInnerSize(&width, &height);
    AppendEcho(&State().EchoText, token, index, width, height);
    updateVisibility();
  });
}

void onCharCut(uint64_t session, const std::string& text, int index) {
  std::optional<std::string> token = EchoToken(text, index);
  if (!token) return;
  RunOnUIThread([session, token = std::move(*token), index] {
    if (session != State().Session) return;
    if (ReportCut(token, index)) return;
    if (!EchoOwnsTheBox(session)) return;
    RemoveLastEcho(&State().EchoText, token, index);
    updateVisibility();
  });
}

void onStatus(uint64_t session, const std::string& text) {
  RunOnUIThread([session, text] {
    if (session != State().Session) return;
    if (text == morse::kStopStatus) {
      // The user's stop has already settled the screen; doing it again
      // would put the echo back over whatever was typed since.
      if (State().StoppedSession == session) return;
      stopAudio();
      SetStatusLine(kPlaybackCompleteStatus);
    } else {
      SetStatusLine(text);
    }
  });
}

}  // namespace kivo::app
