// Runs a test body as an ordinary user. Permission checks (a file of mode
// 000, a read-only file) mean nothing to root, and CI runs as root: the body
// then runs in a child process that has dropped to the user "nobody". As any
// other user it runs in a child process too, so both cases behave alike.
// Header-only so that every test folder can use it.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kivo::testing {

// Hands every folder of `reachable` (with all it holds) to the user the body
// runs as, forks, drops privileges in the child when running as root, runs
// `body` there and returns true when it ended without a test failure. The
// child's failures are printed by the child; its changes to memory are lost,
// its changes to files are not. Call from the test's own thread with no other
// thread of the test running.
inline bool RunUnprivileged(const std::vector<std::string>& reachable,
                            const std::function<void()>& body) {
  const bool root = ::geteuid() == 0;
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (root) {
    if (const passwd* pw = ::getpwnam("nobody")) {
      uid = pw->pw_uid;
      gid = pw->pw_gid;
    }
    for (const std::string& dir : reachable) {
      if (::lchown(dir.c_str(), uid, gid) != 0) return false;
      std::error_code ec;
      for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (::lchown(it->path().c_str(), uid, gid) != 0) return false;
      }
    }
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
      std::fprintf(stderr, "could not drop privileges\n");
      ::_exit(3);
    }
    int code = 0;
    try {
      body();
      code = ::testing::Test::HasFailure() ? 1 : 0;
    } catch (...) {
      code = 4;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kivo::testing
