#include "app/engine_hooks.h"

#include "app/app_state.h"
#include "app/echo.h"
#include "app/main_screen.h"
#include "app/playback.h"
#include "app/status_lines.h"
#include "app/training/session_tap.h"
#include "app/watchdog.h"
#include "morse/audio_stream.h"
#include "morse/session_runner.h"
#include "ui/application.h"

namespace kivo::app {

void InstallEngineHooks() {
  morse::EngineHooks hooks;
  hooks.OnCharPlayed = onCharPlayed;
  hooks.OnWordPlayed = CountWordPlayed;
  hooks.OnStatus = onStatus;
  hooks.OnFatal = [](const std::string& message) { EmergencyQuit(message); };
  morse::InstallHooks(std::move(hooks));
}

void onCharPlayed(const std::string& text, int index) {
  std::optional<std::string> token = EchoToken(text, index);
  if (!token) return;
  RunOnUIThread([token = std::move(*token), index] {
    // A copy session keeps what was sounded and shows no echo.
    if (TapSounded(token, index)) return;
    int width = 0;
    int height = 0;
    InputInnerSize(&width, &height);
    AppendEcho(&State().EchoText, token, index, width, height);
    updateVisibility();
  });
}

void onStatus(const std::string& text) {
  RunOnUIThread([text] {
    if (text == morse::kStopStatus) {
      stopAudio();
      SetStatusLine(kPlaybackCompleteStatus);
    } else {
      SetStatusLine(text);
    }
  });
}

}  // namespace kivo::app
