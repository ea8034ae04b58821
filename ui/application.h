// The application: owns the screen, runs the event loop on the main thread,
// routes keys, and redraws after anything changed.
//
// Threads: every method is for the UI thread (the thread that runs Run, or
// before Run the one that made the Application) except Post, PostAndWait,
// Stop, Suspend and InjectKey, which any thread may call.
//
// Keys: the key gate, when set, sees every key and mouse report first and
// may hold it back; then the global capture sees every key and may consume
// it or pass it on (possibly changed); Ctrl-C passed on ends the loop
// (unless turned off); then the key travels to the focused widget (see
// widget.h).
//
// Without a screen set, Run opens the terminal (ncursesw, raw mode, so
// Ctrl-C, Ctrl-S and Ctrl-Q arrive as keys) and returns an error when it
// cannot be set up. Tests set a MemoryScreen and inject keys; they may also
// drive the application synchronously with HandleKey and Draw.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "base/status.h"
#include "ui/key.h"
#include "ui/key_decoder.h"
#include "ui/screen.h"
#include "ui/widget.h"

namespace kivo::ui {

class Application : public FocusHost {
 public:
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The screen to draw on instead of the terminal (before Run).
  void SetScreen(std::shared_ptr<Screen> screen);
  Screen* screen() const { return screen_.get(); }

  // The widget drawn over the whole screen; it receives the focus when
  // nothing else has it.
  void SetRoot(std::shared_ptr<Widget> root);
  Widget* root() const { return root_.get(); }

  // Moves the focus to widget->FocusTarget() (followed through containers);
  // runs the blur action of the old and the focus action of the new widget.
  void SetFocus(Widget* widget) override;
  Widget* GetFocus() const override;

  void SetInputCapture(InputCapture capture) { capture_ = std::move(capture); }
  // Runs before anything else sees a key or a mouse report (the global
  // capture, the mouse, the widgets); returning false drops it. For a
  // screen that shows a notice instead of its widgets: keys must not act
  // on what the user cannot see.
  void SetKeyGate(std::function<bool(const KeyEvent&)> gate) { gate_ = std::move(gate); }
  // Runs before every draw; returning true skips the drawing.
  void SetBeforeDrawFunc(std::function<bool(Screen&)> f) { before_draw_ = std::move(f); }
  // Runs after every draw, before the frame is shown (may hide the cursor).
  void SetAfterDrawFunc(std::function<void(Screen&)> f) { after_draw_ = std::move(f); }
  // Whether a Ctrl-C that the global capture passes on ends the loop (on).
  void SetStopOnCtrlC(bool on) { stop_on_ctrl_c_ = on; }

  // Runs the loop until Stop; returns an error when the terminal cannot be
  // set up. The terminal is restored before it returns. On the terminal,
  // SIGTERM, SIGINT and SIGHUP end the loop as Stop does (their handlers,
  // and SIGWINCH's, are installed for the loop and restored after it).
  Status Run();
  // Ends the loop (any thread). Functions still queued are dropped and
  // their PostAndWait callers return false.
  void Stop();

  // Queues f to run on the UI thread, followed by a redraw. False (and f
  // dropped) once the loop has ended.
  bool Post(std::function<void()> f);
  // Queues f and waits until it has run: true then. Refuses on the UI
  // thread (it would wait for itself): returns false without running f.
  // Also false when the loop ends before f ran.
  bool PostAndWait(std::function<void()> f);
  // Queues a key as if typed (any thread).
  void InjectKey(KeyEvent event);

  // Gives the terminal back (normal mode, cursor shown), runs
  // while_suspended, then takes the screen again and redraws. Any thread;
  // drawing waits meanwhile, so while_suspended may print and end the
  // process. False (while_suspended not run) when the screen cannot be
  // suspended (no terminal, or the loop is not running).
  bool Suspend(const std::function<void()>& while_suspended);

  // UI thread: handles one key now, as the loop would.
  void HandleKey(const KeyEvent& event);
  // A kMouse event: a left click acts on the widget under the pointer as
  // its ClickAt says (an open drop-down list first); the wheel scrolls the
  // nearest scrolling widget under the pointer by three rows. Only the
  // front page takes the mouse. UI thread.
  void HandleMouse(const KeyEvent& event);
  // UI thread: draws now (lays the root out to the screen size first).
  void Draw();
  // UI thread: runs the queued functions now (for tests without Run).
  void RunQueued();
  // UI thread: runs the oldest queued function, if any, and answers whether
  // one ran (for tests that look at the screen after every function).
  bool RunOneQueued();
  // A redraw is due (the loop draws when it next wakes).
  void QueueRedraw() { dirty_ = true; }

  bool IsUIThread() const { return std::this_thread::get_id() == ui_thread_.load(); }

 private:
  struct Task;
  struct Waiter;
  void Wake(char why);
  void Loop();
  void EndLoop();
  void ReadInput(int fd);
  void DrainWakePipe();
  // Moves the focus back into the tree when its widget left it.
  void RepairFocus();

  std::shared_ptr<Screen> screen_;
  std::shared_ptr<Widget> root_;
  std::weak_ptr<Widget> focus_;
  InputCapture capture_;
  std::function<bool(const KeyEvent&)> gate_;
  std::function<bool(Screen&)> before_draw_;
  std::function<void(Screen&)> after_draw_;
  bool stop_on_ctrl_c_ = true;
  bool dirty_ = true;
  std::atomic<std::thread::id> ui_thread_;

  // Guards the queue and the loop state.
  std::mutex mutex_;
  std::deque<Task> queue_;
  enum class LoopState { kIdle, kRunning, kEnded } state_ = LoopState::kIdle;
  std::atomic<bool> stop_requested_{false};
  int wake_pipe_[2] = {-1, -1};

  // Held while drawing and while suspended, so a suspend from another
  // thread never meets a half-drawn frame.
  std::mutex screen_mutex_;
  bool suspended_ = false;        // guarded by screen_mutex_
  bool terminal_active_ = false;  // guarded by screen_mutex_

  KeyDecoder decoder_;
};

}  // namespace kivo::ui
