// The entry function's crash guard: a failure raised on the UI thread (here
// inside a queued function, as in a key or update handler) ends the loop,
// and the guard reports it on standard output.
#include "app/startup/startup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "app/shell/crash_guard.h"
#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::app {
namespace {

TEST(CrashGuardTest, AFailureInTheLoopIsReportedAndTheLoopEnds) {
  const struct {
    const char* Name;
    std::function<void()> Fail;
    std::string Printed;
  } cases[] = {
      {"exception", [] { throw std::runtime_error("bad map<K, T> key"); },
       "KIVO Crashed: bad map<K, T> key\n"},
      {"other value", [] { throw 42; }, "KIVO Crashed: unknown failure\n"},
  };
  for (const auto& c : cases) {
    ui::Application app;
    app.SetScreen(std::make_shared<ui::MemoryScreen>(80, 24));
    bool returned = false;
    testing::internal::CaptureStdout();
    RunGuarded(app, [&] {
      app.Post(c.Fail);
      (void)app.Run();
      returned = true;
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.Printed) << c.Name;
    EXPECT_FALSE(returned) << c.Name;
    // The loop is over: nothing posted runs any more.
    bool ran = true;
    std::thread([&] { ran = app.PostAndWait([] {}); }).join();
    EXPECT_FALSE(ran) << c.Name;
  }
}

TEST(CrashGuardTest, ANormalEndPrintsNothing) {
  ui::Application app;
  testing::internal::CaptureStdout();
  RunGuarded(app, [] {});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace kivo::app
