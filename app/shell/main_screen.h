// The main screen: the menu bar, the text input box, the status line and
// the blue reminder line on the page "main", and the operations that keep
// them in step with the application state.
//
// Everything here runs on the UI thread (the thread that runs the event
// loop, or before it starts the thread that builds the screen), except
// MainApp(), which any thread may read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/app_state.h"
#include "ui/color.h"

namespace kivo::ui {
class Application;
class Pages;
class Flex;
class TextView;
class TextArea;
}  // namespace kivo::ui

namespace kivo::app {

struct MainScreen {
  std::shared_ptr<ui::Application> MainApp;
  std::shared_ptr<ui::Pages> MainPages;
  std::shared_ptr<ui::Flex> MainLayout;
  std::shared_ptr<ui::TextView> MenuBar;
  std::shared_ptr<ui::TextArea> InputArea;
  std::shared_ptr<ui::TextView> StatusLine;
  std::shared_ptr<ui::TextView> InfoLine;
  // The keys that work in the current state, in the row under the input
  // box (the status and reminder lines keep the two last rows).
  std::shared_ptr<ui::TextView> HintLine;
};

// The widgets of the main screen; empty until BuildMainScreen. UI thread.
MainScreen& Main();

// The application, or nullptr before BuildMainScreen. Any thread; the
// application lives until the process ends.
ui::Application* MainApp();

// Runs `f` on the UI thread and waits until it has run. False when there is
// no application or its loop has ended (then `f` does not run). Workers
// only: never call it on the UI thread.
bool RunOnUIThread(std::function<void()> f);

// The terminal colours of the program's own colours on terminals without
// direct colour (the theme's fallbacks): chosen to keep the blue look and a
// visible focus in 256, 16 and 8 colours. Any thread.
std::vector<ui::ColorFallback> MainThemeFallbacks();

// Sets the theme, creates the widgets of the main screen on `app`, attaches
// the text-changed handler, fills the menu bar and status line
// (refreshUI(StateReady)), adds the layout as the page "main", fills the
// reminder line, makes the pages the root and gives the input box the
// focus. Does not install the draw hooks, the key handler or the engine
// hooks. Call once (tests may call it again on a fresh application).
void BuildMainScreen(std::shared_ptr<ui::Application> app);

// The before-draw hook (a blinking block cursor; never skips drawing), the
// after-draw hook (no cursor while a session plays; the size notice on a
// terminal too small) and the key gate that holds every key back while the
// size notice shows, except its quit keys, which end the loop.
void InstallDrawHooks(ui::Application& app);

// Sets the status line and the menu bar for `state` (the status line stays
// as it is for a value that is not a state).
void refreshUI(PlayStateValue state);
// The menu bar alone for `state`, fitted to the bar's width like every menu
// refresh; the status line stays (a screen may have put a message there).
void refreshMenu(PlayStateValue state);
// Rewrites the reminder line from the current settings.
void updateBlueLine();
// Writes EchoText, or as many '*' as it has bytes while EchoHidden, into the
// input box (SuppressChange set around it) with the cursor at the start.
void updateVisibility();

// The input box text.
std::string InputText();
// Replaces the input box text as an ordinary edit: the text-changed handler
// runs (and refreshes the menu) unless SuppressChange is set.
void SetInputText(const std::string& text);
// Replaces the status line text.
void SetStatusLine(const std::string& text);
// The inside of the input box (within its border): columns and rows.
void InputInnerSize(int* width, int* height);
// The text-changed handler of the input box.
void onInputChanged();

}  // namespace kivo::app
