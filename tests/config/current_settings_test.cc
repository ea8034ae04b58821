// The live record under concurrent readers and writers: every copy a reader
// takes is one that some writer completed. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"

namespace kivo::config {
namespace {

// A record whose fields all derive from `n`, so a torn copy shows.
UserSettings Derived(int64_t n) {
  UserSettings s;
  s.Tone = n;
  s.IWRTone = n;
  s.CharacterSpeed = static_cast<double>(n);
  s.StartMsgText = std::string(static_cast<size_t>(n % 64), 'x');
  return s;
}

bool Consistent(const UserSettings& s) { return s == Derived(s.Tone); }

TEST(CurrentSettingsTest, ReadersSeeOnlyWholeWrites) {
  ReplaceSettings(Derived(0));
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (!done.load()) {
        if (!Consistent(CurrentSettings())) torn.fetch_add(1);
      }
    });
  }
  std::thread updater([] {
    for (int64_t n = 1; n < 4000; ++n) {
      UpdateSettings([n](UserSettings& s) {
        s.Tone = n;
        s.IWRTone = n;
        s.CharacterSpeed = static_cast<double>(n);
        s.StartMsgText.assign(static_cast<size_t>(n % 64), 'x');
      });
    }
  });
  std::thread replacer([] {
    for (int64_t n = 4000; n < 8000; ++n) ReplaceSettings(Derived(n));
  });
  updater.join();
  replacer.join();
  done.store(true);
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_TRUE(Consistent(CurrentSettings()));
}

TEST(CurrentSettingsTest, CopiesAreIndependentOfTheLiveRecord) {
  ReplaceSettings(Derived(5));
  UserSettings copy = CurrentSettings();
  UpdateSettings([](UserSettings& s) { s.Tone = 6; });
  EXPECT_EQ(copy.Tone, 5);
  EXPECT_EQ(CurrentSettings().Tone, 6);
}

}  // namespace
}  // namespace kivo::config
