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
  std::shared_ptr<MemoryScreen> screen = std::make_shared<MemoryScreen>(40, 10);
  Application app;
  std::shared_ptr<TextArea> area = std::make_shared<TextArea>();
  Fixture() {
    app.SetScreen(screen);
    app.SetRoot(area);
    app.SetFocus(area.get());
  }
};

TEST(ApplicationTest, GlobalCaptureConsumesOrPassesKeys) {
  Fixture f;
  std::vector<std::string> seen;
  f.app.SetInputCapture([&](const KeyEvent& e) -> std::optional<KeyEvent> {
    seen.push_back(e.Name());
    if (e.IsCtrl('p')) return std::nullopt;         // consumed
    if (e.IsRune('x')) return KeyEvent::Rune('y');  // changed on its way
    return e;
  });
  f.app.HandleKey(KeyEvent::Rune('a'));
  f.app.HandleKey(KeyEvent::Ctrl('p'));
  f.app.HandleKey(KeyEvent::Rune('x'));
  EXPECT_EQ(f.area->GetText(), "ay");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "Ctrl-P", "x"}));
}

TEST(ApplicationTest, WidgetCaptureSeesKeysBeforeTheWidget) {
  Fixture f;
  f.area->SetInputCapture([](const KeyEvent& e) -> std::optional<KeyEvent> {
    if (e.IsRune('q')) return std::nullopt;
    return e;
  });
  f.app.HandleKey(KeyEvent::Rune('q'));
  f.app.HandleKey(KeyEvent::Rune('w'));
  EXPECT_EQ(f.area->GetText(), "w");
}

TEST(ApplicationTest, FocusAndBlurActionsRun) {
  Fixture f;
  auto field = std::make_shared<InputField>();
  std::string log;
  f.area->SetBlurFunc([&] { log += "blur-area "; });
  field->SetFocusFunc([&] { log += "focus-field "; });
  f.app.SetFocus(field.get());
  EXPECT_EQ(log, "blur-area focus-field ");
  EXPECT_TRUE(field->HasFocus());
  EXPECT_FALSE(f.area->HasFocus());
}

TEST(ApplicationTest, RunsWithTheMemoryScreenAndStopsOnCtrlC) {
  Fixture f;
  f.app.InjectKey(KeyEvent::Rune('h'));
  f.app.InjectKey(KeyEvent::Rune('i'));
  f.app.InjectKey(KeyEvent::Ctrl('c'));
  Status s = f.app.Run();
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(f.area->GetText(), "hi");
  // After the loop, posting is refused.
  EXPECT_FALSE(f.app.Post([] {}));
}

TEST(ApplicationTest, PostAndWaitFromAnotherThreadRunsOnTheUIThread) {
  Fixture f;
  std::thread::id ran_on;
  bool waited = false;
  bool refused_on_ui = true;
  std::thread worker([&] {
    waited = f.app.PostAndWait([&] {
      ran_on = std::this_thread::get_id();
      f.area->SetText("from worker");
      // Posting and waiting on the UI thread would wait for itself.
      refused_on_ui = !f.app.PostAndWait([] {});
    });
    f.app.Stop();
  });
  const std::thread::id ui = std::this_thread::get_id();
  ASSERT_TRUE(f.app.Run().ok());
  worker.join();
  EXPECT_TRUE(waited);
  EXPECT_TRUE(refused_on_ui);
  EXPECT_EQ(ran_on, ui);
  EXPECT_EQ(f.area->GetText(), "from worker");
}

TEST(ApplicationTest, WaitersAreReleasedWhenTheLoopEnds) {
  Fixture f;
  std::atomic<int> result{0};
  std::thread worker;
  f.app.Post([&] {
    worker = std::thread([&] { result = f.app.PostAndWait([] {}) ? 1 : 2; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    f.app.Stop();  // the worker's function, queued meanwhile, never runs
  });
  ASSERT_TRUE(f.app.Run().ok());
  worker.join();
  EXPECT_EQ(result.load(), 2);
}

TEST(ApplicationTest, RedrawsOnlyAfterAChange) {
  Fixture f;
  int draws = 0;
  f.app.SetAfterDrawFunc([&](Screen&) { ++draws; });
  f.app.SetBeforeDrawFunc([](Screen& s) {
    s.SetCursorShape(CursorShape::kBlinkingBlock);
    return false;
  });
  std::thread worker([&] {
    f.app.PostAndWait([] {});
    f.app.PostAndWait([] {});
    f.app.Stop();
  });
  f.app.Run();
  worker.join();
  EXPECT_GE(draws, 1);
  EXPECT_LE(draws, 3);  // the first frame and one per posted function
  EXPECT_EQ(f.screen->cursor_shape(), CursorShape::kBlinkingBlock);
  // The focused text area shows the cursor; an after-draw hook may hide it.
  EXPECT_TRUE(f.screen->cursor_visible());
  f.app.SetAfterDrawFunc([](Screen& s) { s.HideCursor(); });
  f.app.Draw();
  EXPECT_FALSE(f.screen->cursor_visible());
}

TEST(ApplicationTest, BeforeDrawCanSkipTheFrame) {
  Fixture f;
  f.app.SetBeforeDrawFunc([](Screen&) { return true; });
  f.area->SetText("hidden");
  f.app.Draw();
  EXPECT_EQ(f.screen->flushes(), 0);
}

TEST(ApplicationTest, SuspendIsRefusedWithoutATerminal) {
  Fixture f;
  bool ran = false;
  EXPECT_FALSE(f.app.Suspend([&] { ran = true; }));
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
