// A test fixture that runs each test in a scratch folder of its own: its
// "work" folder is the working directory and its "config" folder is
// $XDG_CONFIG_HOME. Both are restored and the folder removed afterwards.
// Header-only: each test that needs it includes it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kivo::app::testing {

class ScratchWorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kivo_app_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "work");
    std::filesystem::create_directories(root_ / "config");
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
    const char* xdg = getenv("XDG_CONFIG_HOME");
    had_xdg_ = xdg != nullptr;
    if (had_xdg_) old_xdg_ = xdg;
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }

  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    if (had_xdg_) {
      setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_, old_cwd_;
  bool had_xdg_ = false;
  std::string old_xdg_;
};

}  // namespace kivo::app::testing
