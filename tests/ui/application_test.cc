#include "ui/application.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "ui/input_field.h"
#include "ui/memory_screen.h"
#include "ui/text_area.h"

namespace kivo::ui {
namespace {

struct Fixture {
  std::shared_ptr<MemoryScreen> Screen = std::make_shared<MemoryScreen>(40, 10);
  Application App;
  std::shared_ptr<TextArea> Area = std::make_shared<TextArea>();
  Fixture() {
    App.SetScreen(Screen);
    App.SetRoot(Area);
    App.SetFocus(Area.get());
  }
};

TEST(ApplicationTest, GlobalCaptureConsumesOrPassesKeys) {
  Fixture f;
  std::vector<std::string> seen;
  f.App.SetInputCapture([&](const KeyEvent& e) -> std::optional<KeyEvent> {
    seen.push_back(e.Name());
    if (e.IsCtrl('p')) return std::nullopt;           // consumed
    if (e.IsRune('x')) return KeyEvent::OfRune('y');  // changed on its way
    return e;
  });
  f.App.HandleKey(KeyEvent::OfRune('a'));
  f.App.HandleKey(KeyEvent::Ctrl('p'));
  f.App.HandleKey(KeyEvent::OfRune('x'));
  EXPECT_EQ(f.Area->GetText(), "ay");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "Ctrl-P", "x"}));
}

// The gate sees every key, mouse reports and pastes too, before the global
// capture and the widgets; what it holds back reaches neither.
TEST(ApplicationTest, KeyGateHoldsKeysBackBeforeEverything) {
  Fixture f;
  std::vector<std::string> gated, captured;
  bool open = false;
  f.App.SetKeyGate([&](const KeyEvent& e) {
    gated.push_back(e.Name());
    return open;
  });
  f.App.SetInputCapture([&](const KeyEvent& e) -> std::optional<KeyEvent> {
    captured.push_back(e.Name());
    return e;
  });
  f.App.HandleKey(KeyEvent::OfRune('a'));
  f.App.HandleKey(KeyEvent::Paste("bc"));
  f.App.HandleKey(KeyEvent::Mouse(kMouseWheelUp, 1, 1));
  f.App.HandleKey(KeyEvent::Ctrl('c'));  // held back: the loop goes on
  EXPECT_EQ(f.Area->GetText(), "");
  EXPECT_TRUE(captured.empty());
  EXPECT_EQ(gated.size(), 4u);
  f.App.Post([] {});
  EXPECT_TRUE(f.App.RunOneQueued());
  open = true;
  f.App.HandleKey(KeyEvent::OfRune('d'));
  EXPECT_EQ(f.Area->GetText(), "d");
  EXPECT_EQ(captured, (std::vector<std::string>{"d"}));
}

TEST(ApplicationTest, WidgetCaptureSeesKeysBeforeTheWidget) {
  Fixture f;
  f.Area->SetInputCapture([](const KeyEvent& e) -> std::optional<KeyEvent> {
    if (e.IsRune('q')) return std::nullopt;
    return e;
  });
  f.App.HandleKey(KeyEvent::OfRune('q'));
  f.App.HandleKey(KeyEvent::OfRune('w'));
  EXPECT_EQ(f.Area->GetText(), "w");
}

TEST(ApplicationTest, FocusAndBlurActionsRun) {
  Fixture f;
  auto field = std::make_shared<InputField>();
  std::string log;
  f.Area->SetBlurFunc([&] { log += "blur-area "; });
  field->SetFocusFunc([&] { log += "focus-field "; });
  f.App.SetFocus(field.get());
  EXPECT_EQ(log, "blur-area focus-field ");
  EXPECT_TRUE(field->HasFocus());
  EXPECT_FALSE(f.Area->HasFocus());
}

TEST(ApplicationTest, RunsWithTheMemoryScreenAndStopsOnCtrlC) {
  Fixture f;
  f.App.InjectKey(KeyEvent::OfRune('h'));
  f.App.InjectKey(KeyEvent::OfRune('i'));
  f.App.InjectKey(KeyEvent::Ctrl('c'));
  Status s = f.App.Run();
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(f.Area->GetText(), "hi");
  // After the loop, posting is refused.
  EXPECT_FALSE(f.App.Post([] {}));
}

TEST(ApplicationTest, PostAndWaitFromAnotherThreadRunsOnTheUIThread) {
  Fixture f;
  std::thread::id ran_on;
  bool waited = false;
  bool refused_on_ui = true;
  std::thread worker([&] {
    waited = f.App.PostAndWait([&] {
      ran_on = std::this_thread::get_id();
      f.Area->SetText("from worker");
      // Posting and waiting on the UI thread would wait for itself.
      refused_on_ui = !f.App.PostAndWait([] {});
    });
    f.App.Stop();
  });
  const std::thread::id ui = std::this_thread::get_id();
  ASSERT_TRUE(f.App.Run().ok());
  worker.join();
  EXPECT_TRUE(waited);
  EXPECT_TRUE(refused_on_ui);
  EXPECT_EQ(ran_on, ui);
  EXPECT_EQ(f.Area->GetText(), "from worker");
}

TEST(ApplicationTest, WaitersAreReleasedWhenTheLoopEnds) {
  Fixture f;
  std::atomic<int> result{0};
  std::thread worker;
  f.App.Post([&] {
    worker = std::thread([&] { result = f.App.PostAndWait([] {}) ? 1 : 2; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    f.App.Stop();  // the worker's function, queued meanwhile, never runs
  });
  ASSERT_TRUE(f.App.Run().ok());
  worker.join();
  EXPECT_EQ(result.load(), 2);
}

TEST(ApplicationTest, RedrawsOnlyAfterAChange) {
  Fixture f;
  int draws = 0;
  f.App.SetAfterDrawFunc([&](Screen&) { ++draws; });
  f.App.SetBeforeDrawFunc([](Screen& s) {
    s.SetCursorShape(CursorShape::kBlinkingBlock);
    return false;
  });
  std::thread worker([&] {
    f.App.PostAndWait([] {});
    f.App.PostAndWait([] {});
    f.App.Stop();
  });
  f.App.Run();
  worker.join();
  EXPECT_GE(draws, 1);
  EXPECT_LE(draws, 3);  // the first frame and one per posted function
  EXPECT_EQ(f.Screen->cursor_shape(), CursorShape::kBlinkingBlock);
  // The focused text area shows the cursor; an after-draw hook may hide it.
  EXPECT_TRUE(f.Screen->cursor_visible());
  f.App.SetAfterDrawFunc([](Screen& s) { s.HideCursor(); });
  f.App.Draw();
  EXPECT_FALSE(f.Screen->cursor_visible());
}

TEST(ApplicationTest, BeforeDrawCanSkipTheFrame) {
  Fixture f;
  f.App.SetBeforeDrawFunc([](Screen&) { return true; });
  f.Area->SetText("hidden");
  f.App.Draw();
  EXPECT_EQ(f.Screen->flushes(), 0);
}

TEST(ApplicationTest, SuspendIsRefusedWithoutATerminal) {
  Fixture f;
  bool ran = false;
  EXPECT_FALSE(f.App.Suspend([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST(ApplicationTest, RunReportsATerminalThatCannotBeSetUp) {
  // Standard input from /dev/null for the duration of the test.
  int saved = dup(STDIN_FILENO);
  int null_fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(saved, 0);
  ASSERT_GE(null_fd, 0);
  dup2(null_fd, STDIN_FILENO);
  Application app;
  Status s = app.Run();
  dup2(saved, STDIN_FILENO);
  close(saved);
  close(null_fd);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "standard input and output must be a terminal");
}

}  // namespace
}  // namespace kivo::ui
