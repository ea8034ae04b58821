// A test fixture base for tests that run the real event loop on a thread of
// its own (the UI thread from then on) and talk to it from the test thread.
// The derived fixture creates app_ in its SetUp; StopLoop ends the loop (and
// is safe to call when it never started).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <type_traits>

#include "ui/application.h"

namespace kivo::testing {

class UILoopTest : public ::testing::Test {
 protected:
  void StartLoop() {
    ui_ = std::thread([this] { (void)app_->Run(); });
    // Wait until the loop takes posts.
    while (!app_->PostAndWait([] {})) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void StopLoop() {
    if (ui_.joinable()) {
      app_->Stop();
      ui_.join();
    }
  }
  // Runs f on the UI thread and returns its result (if any).
  template <typename F>
  auto OnUI(F f) {
    if constexpr (std::is_void_v<decltype(f())>) {
      EXPECT_TRUE(app_->PostAndWait(f));
    } else {
      decltype(f()) result{};
      EXPECT_TRUE(app_->PostAndWait([&] { result = f(); }));
      return result;
    }
  }
  // Waits until pred holds on the UI thread. The bound (30 s) only ends a
  // test that would otherwise hang: every wait returns as soon as its
  // condition holds, so a loaded machine makes a test slower, never red.
  template <typename P>
  bool WaitFor(P pred) {
    for (int i = 0; i < 3000; ++i) {
      if (OnUI([&] { return pred(); })) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::shared_ptr<ui::Application> app_;
  std::thread ui_;
};

}  // namespace kivo::testing
