#include "ui/application.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <optional>
#include <vector>

#include "ui/drop_down.h"
#include "ui/ncurses_screen.h"
#include "ui/theme.h"

namespace kivo::ui {
namespace {

// How long a lone Esc waits for the rest of a key sequence.
constexpr int kEscapeWaitMs = 25;

// Bytes written into the wake pipe.
constexpr char kWakeTask = 't';
constexpr char kWakeResize = 'r';
constexpr char kWakeQuit = 'q';

// The signals that end the loop as Stop does: a kill from outside (SIGTERM),
// an interrupt sent to the process (SIGINT; in raw mode Ctrl-C is a key) and
// the terminal going away (SIGHUP).
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the running application's wake pipe, for the signal
// handlers.
std::atomic<int> signal_fd{-1};

void WakeFromSignal(char why) {
  int fd = signal_fd.load();
  if (fd >= 0) {
    int saved = errno;
    [[maybe_unused]] ssize_t n = write(fd, &why, 1);
    errno = saved;
  }
}

void OnResizeSignal(int) { WakeFromSignal(kWakeResize); }
void OnQuitSignal(int) { WakeFromSignal(kWakeQuit); }

}  // namespace

struct Application::Waiter {
  std::mutex Mutex;
  std::condition_variable Cv;
  bool Done = false;
  bool Ran = false;

  void Finish(bool has_run) {
    std::lock_guard<std::mutex> lock(Mutex);
    Done = true;
    Ran = has_run;
    Cv.notify_all();
  }
};

struct Application::Task {
  std::function<void()> Body;
  std::shared_ptr<Waiter> Reply;  // PostAndWait only
};

Application::Application() : ui_thread_(std::this_thread::get_id()) {
  if (pipe(wake_pipe_) == 0) {
    for (int fd : wake_pipe_) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
}

Application::~Application() {
  EndLoop();
  for (int fd : wake_pipe_) {
    if (fd >= 0) close(fd);
  }
}

void Application::SetScreen(std::shared_ptr<Screen> screen) { screen_ = std::move(screen); }

void Application::SetRoot(std::shared_ptr<Widget> root) {
  root_ = std::move(root);
  dirty_ = true;
}

void Application::SetFocus(Widget* widget) {
  Widget* target = widget;
  for (int depth = 0; target != nullptr && depth < 64; ++depth) {
    Widget* next = target->FocusTarget();
    if (next == nullptr || next == target) break;
    target = next;
  }
  std::shared_ptr<Widget> old = focus_.lock();
  if (old.get() == target) return;
  focus_ = target ? target->weak_from_this() : std::weak_ptr<Widget>();
  dirty_ = true;
  if (old) old->SetFocused(false);
  if (target) target->SetFocused(true);
}

Widget* Application::GetFocus() const { return focus_.lock().get(); }

void Application::RepairFocus() {
  if (!root_) return;
  Widget* focus = GetFocus();
  for (Widget* w = focus; w != nullptr; w = w->parent()) {
    if (w == root_.get()) return;
  }
  SetFocus(root_.get());
}

void Application::HandleMouse(const KeyEvent& event) {
  if (!root_) return;
  dirty_ = true;
  if (event.Rune == kMouseLeft) {
    // An open drop-down list lies over everything: it takes the click.
    Widget* focused = GetFocus();
    auto* list = dynamic_cast<DropDown*>(focused);
    if (list != nullptr && list->IsOpen()) {
      if (std::optional<Click> c = list->ClickAt(event.X, event.Y)) HandleKey(c->Key);
      return;
    }
    for (Widget* w = root_->WidgetAt(event.X, event.Y); w != nullptr; w = w->parent()) {
      std::optional<Click> c = w->ClickAt(event.X, event.Y);
      if (!c) continue;
      if (c->Focus) SetFocus(w);
      if (c->Key.Key != Key::kNone) HandleKey(c->Key);
      return;
    }
    return;
  }
  // The wheel: three rows up or down in the nearest scrolling widget.
  for (Widget* w = root_->WidgetAt(event.X, event.Y); w != nullptr; w = w->parent()) {
    if (!w->Scrolls()) continue;
    const KeyEvent step = KeyEvent::Special(event.Rune == kMouseWheelUp ? Key::kUp : Key::kDown);
    for (int i = 0; i < 3; ++i) w->HandleKey(step, *this);
    return;
  }
}

void Application::HandleKey(const KeyEvent& event) {
  if (gate_ && !gate_(event)) {
    dirty_ = true;
    return;
  }
  // Mouse reports are never keys: they act on the widget under the pointer.
  if (event.Key == Key::kMouse) {
    HandleMouse(event);
    return;
  }
  dirty_ = true;
  KeyEvent ev = event;
  if (capture_) {
    std::optional<KeyEvent> passed = capture_(ev);
    if (!passed) return;
    ev = std::move(*passed);
  }
  if (stop_on_ctrl_c_ && ev.IsCtrl('c')) {
    Stop();
    return;
  }
  RepairFocus();
  Widget* focus = GetFocus();
  if (focus == nullptr) return;
  // The chain from the outermost container down to the focused widget,
  // held alive while handlers may remove parts of the tree.
  std::vector<Widget*> chain;
  std::vector<std::shared_ptr<Widget>> hold;
  for (Widget* w = focus; w != nullptr; w = w->parent()) {
    chain.insert(chain.begin(), w);
    hold.push_back(w->weak_from_this().lock());
  }
  for (Widget* w : chain) {
    if (const InputCapture& capture = w->input_capture()) {
      std::optional<KeyEvent> passed = capture(ev);
      if (!passed) return;
      ev = std::move(*passed);
    }
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->HandleKey(ev, *this)) return;
  }
}

void Application::Draw() {
  if (!screen_) return;
  RepairFocus();
  std::lock_guard<std::mutex> lock(screen_mutex_);
  if (suspended_) return;
  dirty_ = false;
  Screen& screen = *screen_;
  screen.HideCursor();
  if (before_draw_ && before_draw_(screen)) return;
  const Theme& theme = CurrentTheme();
  screen.Clear(Style{theme.PrimaryText, theme.Background, kAttrNone});
  if (root_) {
    root_->SetRect(Rect{0, 0, screen.Width(), screen.Height()});
    root_->Draw(screen);
  }
  if (Widget* focus = GetFocus()) focus->DrawOverlay(screen);
  if (after_draw_) after_draw_(screen);
  screen.Flush();
}

bool Application::Post(std::function<void()> f) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == LoopState::kEnded) return false;
    queue_.push_back(Task{std::move(f), nullptr});
  }
  Wake(kWakeTask);
  return true;
}

bool Application::PostAndWait(std::function<void()> f) {
  if (IsUIThread()) return false;
  auto waiter = std::make_shared<Waiter>();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == LoopState::kEnded) return false;
    queue_.push_back(Task{std::move(f), waiter});
  }
  Wake(kWakeTask);
  std::unique_lock<std::mutex> lock(waiter->Mutex);
  waiter->Cv.wait(lock, [&] { return waiter->Done; });
  return waiter->Ran;
}

void Application::InjectKey(KeyEvent event) {
  Post([this, event = std::move(event)] { HandleKey(event); });
}

void Application::RunQueued() {
  while (RunOneQueued()) {
  }
}

bool Application::RunOneQueued() {
  if (stop_requested_) return false;
  Task task;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) return false;
    task = std::move(queue_.front());
    queue_.pop_front();
  }
  dirty_ = true;
  // The waiter learns the outcome even when the function throws.
  struct Done {
    std::shared_ptr<Waiter> Reply;
    bool Ran = false;
    ~Done() {
      if (Reply) Reply->Finish(Ran);
    }
  } done{task.Reply};
  if (task.Body) task.Body();
  done.Ran = true;
  return true;
}

void Application::Wake(char why) {
  if (wake_pipe_[1] >= 0) {
    [[maybe_unused]] ssize_t n = write(wake_pipe_[1], &why, 1);
  }
}

void Application::Stop() {
  stop_requested_ = true;
  Wake(kWakeTask);
}

bool Application::Suspend(const std::function<void()>& while_suspended) {
  {
    std::lock_guard<std::mutex> lock(screen_mutex_);
    if (!terminal_active_ || suspended_ || !screen_) return false;
    if (!screen_->Suspend()) return false;
    suspended_ = true;
    if (while_suspended) while_suspended();
    screen_->Resume();
    suspended_ = false;
  }
  Post(nullptr);  // redraw the whole screen
  return true;
}

void Application::EndLoop() {
  std::deque<Task> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == LoopState::kRunning) state_ = LoopState::kEnded;
    dropped.swap(queue_);
  }
  for (Task& task : dropped) {
    if (task.Reply) task.Reply->Finish(false);
  }
}

void Application::DrainWakePipe() {
  char buf[256];
  while (true) {
    ssize_t n = read(wake_pipe_[0], buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == kWakeQuit) stop_requested_ = true;
      if (buf[i] == kWakeResize) {
        std::lock_guard<std::mutex> lock(screen_mutex_);
        screen_->UpdateSize();
        dirty_ = true;
      }
    }
  }
}

void Application::ReadInput(int fd) {
  char buf[65536];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    Stop();  // the terminal went away
    return;
  }
  if (n < 0) return;
  std::vector<KeyEvent> events;
  decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), &events, KeyDecoder::Clock::now());
  for (const KeyEvent& e : events) HandleKey(e);
}

Status Application::Run() {
  ui_thread_ = std::this_thread::get_id();
  if (wake_pipe_[0] < 0) return Status::Error("cannot create the wake-up pipe");
  if (!screen_) screen_ = std::make_shared<NcursesScreen>();
  {
    std::lock_guard<std::mutex> lock(screen_mutex_);
    Status started = screen_->Start();
    if (!started.ok()) return started;
    terminal_active_ = true;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = LoopState::kRunning;
  }
  const int input_fd = screen_->InputFd();
  struct sigaction old_action {};
  struct sigaction old_quit[std::size(kQuitSignals)]{};
  if (input_fd >= 0) {
    signal_fd = wake_pipe_[1];
    struct sigaction action {};
    action.sa_handler = OnResizeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &old_action);
    action.sa_handler = OnQuitSignal;
    for (size_t i = 0; i < std::size(kQuitSignals); ++i) {
      sigaction(kQuitSignals[i], &action, &old_quit[i]);
    }
  }
  // Whatever way the loop ends (also by an exception from a handler), the
  // terminal is given back and waiting posters are released.
  struct Restore {
    Application* App;
    int InputFd;
    struct sigaction OldAction;
    struct sigaction* OldQuit;
    ~Restore() {
      if (InputFd >= 0) {
        sigaction(SIGWINCH, &OldAction, nullptr);
        for (size_t i = 0; i < std::size(kQuitSignals); ++i) {
          sigaction(kQuitSignals[i], &OldQuit[i], nullptr);
        }
        signal_fd = -1;
      }
      App->EndLoop();
      App->stop_requested_ = false;
      std::lock_guard<std::mutex> lock(App->screen_mutex_);
      App->terminal_active_ = false;
      App->screen_->Finish();
    }
  } restore{this, input_fd, old_action, old_quit};
  dirty_ = true;
  Loop();
  return Status::OK();
}

void Application::Loop() {
  const int input_fd = screen_->InputFd();
  while (!stop_requested_) {
    // The first frame shows before any queued function runs.
    if (dirty_) Draw();
    pollfd fds[2] = {{wake_pipe_[0], POLLIN, 0}, {input_fd, POLLIN, 0}};
    nfds_t count = input_fd >= 0 ? 2 : 1;
    // A draw that asked for another one (a hook changed what shows) gets
    // it at once.
    int timeout = dirty_ ? 0 : (decoder_.Waiting() ? kEscapeWaitMs : -1);
    if (std::optional<KeyDecoder::Clock::time_point> deadline = decoder_.PasteDeadline()) {
      // A paste whose end marker never comes ends at its deadline.
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*deadline - KeyDecoder::Clock::now());
      const int wait = static_cast<int>(std::max<int64_t>(left.count(), 0));
      timeout = timeout < 0 ? wait : std::min(timeout, wait);
    }
    int ready = poll(fds, count, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    {
      std::vector<KeyEvent> events;
      if (decoder_.ExpirePaste(KeyDecoder::Clock::now(), &events)) {
        for (const KeyEvent& e : events) HandleKey(e);
      }
    }
    if (ready == 0) {
      if (dirty_) continue;
      std::vector<KeyEvent> events;
      decoder_.Flush(&events);
      for (const KeyEvent& e : events) HandleKey(e);
      continue;
    }
    if (fds[0].revents & POLLIN) {
      DrainWakePipe();
      RunQueued();
    }
    if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) ReadInput(input_fd);
  }
}

}  // namespace kivo::ui
