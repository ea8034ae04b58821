#include "app/screens/global_keys.h"

#include <filesystem>
#include <system_error>

#include "app/screens/file_listing.h"
#include "app/screens/quick_timing.h"
#include "app/screens/screen_openers.h"
#include "app/session/playback.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/shell/status_lines.h"
#include "app/training/pileup_run_page.h"
#include "app/training/training_keys.h"
#include "ui/application.h"
#include "ui/drop_down.h"
#include "ui/input_field.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

void Open(const std::function<void()>& opener) {
  if (opener) opener();
}

// Esc on a dialog: removes the top page and focuses the page below (the
// input box for the page "main" or a page without a widget). True when a
// dialog was closed.
bool CloseTopDialog() {
  MainScreen& m = Main();
  const std::string front = m.MainPages->FrontPageName();
  if (front.empty() || front == "main") return false;
  m.MainPages->RemovePage(front);
  ui::Widget* below = m.MainPages->FrontPage();
  if (below == nullptr || m.MainPages->FrontPageName() == "main") {
    m.MainApp->SetFocus(m.InputArea.get());
  } else {
    m.MainApp->SetFocus(below);
  }
  return true;
}

bool InputFieldFocused() {
  ui::Widget* focus = Main().MainApp->GetFocus();
  return dynamic_cast<ui::InputField*>(focus) != nullptr;
}

// A drop-down whose list is open keeps Esc for itself: it closes the list
// and leaves the dialog (with its unsaved edits) open.
bool DropDownListOpen() {
  auto* list = dynamic_cast<ui::DropDown*>(Main().MainApp->GetFocus());
  return list != nullptr && list->IsOpen();
}

// A page other than the main screen is in front (a dialog or screen).
bool DialogInFront() {
  const std::string front = Main().MainPages->FrontPageName();
  return !front.empty() && front != "main";
}

// The menu bar again for the current state and counters; the status line is
// left alone (an opened screen may have put a message there).
void RefreshMenu() { refreshMenu(State().PlayState); }

// Ctrl-F and F3: the file screen; the session counters start again, so the
// menu no longer offers their statistics.
void OpenFile(const ScreenOpeners& open) {
  Open(open.showFile);
  ResetSessionStats();
  RefreshMenu();
}

}  // namespace

void Erase() {
  AppState& s = State();
  if (s.PlayState == StatePaused) stopAudio();
  s.EchoText.clear();
  SetInputText("");
  ResetSessionStats();
  refreshUI(s.PlayState);
  s.LoadedFileName.clear();
}

std::optional<ui::KeyEvent> HandleGlobalKey(const ui::KeyEvent& event, morse::IWRManager& manager) {
  AppState& s = State();
  MainScreen& m = Main();
  const PlayStateValue state = s.PlayState;
  const bool playing = state == StatePlaying;
  const bool ready_or_stopped = state == StateReady || state == StateStopped;

  // 1. Ctrl-C goes on; the application then ends the loop.
  if (event.IsCtrl('c')) return event;

  // Esc on an open drop-down list closes just the list, on a training form
  // as in a dialog.
  if (event.Key == ui::Key::kEscape && DropDownListOpen()) return event;

  // The training pages take their keys first.
  if (TrainingInFront()) {
    std::optional<ui::KeyEvent> rest = HandleTrainingKey(event, manager);
    // A pileup run lets F1 through: the help opens over the running band.
    if (rest && rest->Key == ui::Key::kF1 && PileupRunning()) {
      Open(Openers().showHelp);
      return std::nullopt;
    }
    return rest;
  }

  // 2. Esc closes the top dialog (an open drop-down list has taken it
  // above), or stops a playing session.
  if (event.Key == ui::Key::kEscape) {
    if (CloseTopDialog()) return std::nullopt;
    if (playing) {
      stopAudio();
      return std::nullopt;
    }
  }

  // 3. A one-line input field of a dialog gets every key.
  if (InputFieldFocused()) return event;

  // A dialog opened before the session began (during a start-delay
  // countdown) stays usable while it plays: its keys reach it until it is
  // closed, and only the key table's Ctrl keys act on the session.
  const bool dialog = DialogInFront();

  // 4. The space bar hides or shows the echo while playing.
  if (playing && !dialog && event.IsRune(U' ')) {
    s.EchoHidden = !s.EchoHidden;
    updateVisibility();
    return std::nullopt;
  }

  // F5-F8: speed and tone, on the main screen only (a dialog or screen in
  // front keeps these keys).
  if (event.Key == ui::Key::kF5 || event.Key == ui::Key::kF6 || event.Key == ui::Key::kF7 ||
      event.Key == ui::Key::kF8) {
    if (dialog) return event;
    ApplyQuickTiming(event.Key);
    return std::nullopt;
  }

  // 5. The key table.
  const ScreenOpeners& open = Openers();
  if (event.Key == ui::Key::kCtrl) {
    switch (event.Rune) {
      case U'a':
        if (!playing) Open(open.showImpairments);
        return std::nullopt;
      case U'b':
        if (ready_or_stopped) Open(open.showAbout);
        return std::nullopt;
      case U'd':
        if (ready_or_stopped && WordsPlayed() >= 1) Open(open.showStats);
        return std::nullopt;
      case U'e':
      case U'l':
        if (!playing) Erase();
        return std::nullopt;
      case U'f':
        if (!playing) OpenFile(open);
        return std::nullopt;
      case U'o':
        if (ready_or_stopped) Open(open.showOptions);
        return std::nullopt;
      case U'p':
        if (state != StatePaused) handlePlayPause(manager);
        return std::nullopt;
      case U'q':
        m.MainApp->Stop();
        return std::nullopt;
      case U'r':
        if (state == StatePaused) handlePlayPause(manager);
        return std::nullopt;
      case U's':
        if (playing || state == StatePaused) {
          stopAudio();
          return std::nullopt;
        }
        return event;
      case U't':
        if (!playing) Open(open.showToneSpeed);
        return std::nullopt;
      case U'w':
        if (playing) return std::nullopt;
        if (InputText().empty()) {
          SetStatusLine(kNothingToExportStatus);
        } else if (open.showWaveModal) {
          open.showWaveModal(s.LastFileDir.empty() ? WorkingDirectory() : s.LastFileDir);
        }
        return std::nullopt;
      default:
        break;
    }
  } else if (event.Key == ui::Key::kF3) {
    if (!playing) OpenFile(open);
    return std::nullopt;
  } else if (event.Key == ui::Key::kF1) {
    if (ready_or_stopped) Open(open.showHelp);
    return std::nullopt;
  } else if (event.Key == ui::Key::kF2) {
    if (ready_or_stopped) Open(open.showTraining);
    return std::nullopt;
  }

  // Every other key (Backspace and Ctrl-H among them).
  if (playing) return dialog ? std::optional<ui::KeyEvent>(event) : std::nullopt;
  if (state == StatePaused && m.InputArea->HasFocus()) return std::nullopt;
  return event;
}

void InstallGlobalKeys(morse::IWRManager& manager) {
  Main().MainApp->SetInputCapture(
      [&manager](const ui::KeyEvent& event) { return HandleGlobalKey(event, manager); });
}

}  // namespace kivo::app
