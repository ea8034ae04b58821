#include "base/worker.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "tests/testing/scratch.h"

namespace kivo::worker {
namespace {

using kivo::testing::ReadFile;

struct Reports {
  std::vector<std::string> Seen;
};

class WorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(log::OpenLogFile(dir_.Path("kivo.log")).ok());
    SetFailureReporter([this](const std::string& name, const std::string& what) {
      reports_.Seen.push_back("report " + name + ": " + what);
    });
  }
  void TearDown() override {
    SetFailureReporter(nullptr);
    log::CloseLogFile();
  }
  std::string Log() { return ReadFile(dir_.Path("kivo.log")).value_or(""); }

  kivo::testing::ScratchDir dir_;
  Reports reports_;  // written by the joined worker only
};

// The failures that once ended the process with the terminal left raw.
TEST_F(WorkerTest, AFailureIsLoggedHandedToTheWorkerAndReportedAndTheProgramGoesOn) {
  const struct {
    const char* Name;
    void (*Body)();
    std::string What;
  } cases[] = {
      {"file loader", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
      {"wave export", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
      {"session", [] { throw 42; }, "unknown failure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    reports_.Seen.clear();
    std::thread t = Spawn(c.Name, c.Body, [this](const std::string& what) {
      reports_.Seen.push_back("own " + what);
    });
    t.join();
    EXPECT_EQ(reports_.Seen,
              (std::vector<std::string>{"own " + c.What,
                                        "report " + std::string(c.Name) + ": " + c.What}));
    EXPECT_NE(Log().find(std::string("Worker ") + c.Name + " failed: " + c.What + "\n"),
              std::string::npos)
        << Log();
  }
}

TEST_F(WorkerTest, ABodyThatEndsNormallyReportsNothing) {
  bool ran = false;
  std::thread t = Spawn(
      "countdown", [&ran] { ran = true; },
      [this](const std::string&) { reports_.Seen.push_back("own"); });
  t.join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(reports_.Seen.empty());
  EXPECT_EQ(Log(), "");
}

TEST_F(WorkerTest, AFailingReportIsOnlyLogged) {
  std::thread t = Spawn(
      "echo", [] { throw std::runtime_error("first"); },
      [](const std::string&) { throw std::runtime_error("second"); });
  t.join();
  EXPECT_NE(Log().find("Worker echo failed: first\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Worker echo: reporting its failure failed: second\n"), std::string::npos)
      << Log();
}

}  // namespace
}  // namespace kivo::worker
