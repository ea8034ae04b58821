// The instant-recognition drill on an in-memory screen with the event loop
// on a thread of its own and the fake sound device stepped by the test at
// moments the test chooses: a response time counts from the moment the
// character's last element left the device (its play position, output
// latency included), not from when the sound was queued.
#include "app/training/icr_drill.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "app/screens/global_keys.h"
#include "app/screens/screen_openers.h"
#include "app/session/engine_hooks.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/training/history_access.h"
#include "config/settings.h"
#include "drills/drill_sound.h"
#include "history/history_store.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/iwr_manager.h"
#include "tests/app/testing/drill_page_test.h"
#include "tests/morse/testing/fake_audio_device.h"
#include "ui/application.h"
#include "ui/memory_screen.h"
#include "ui/pages.h"

namespace kivo::app {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class IcrDrillTest : public kivo::testing::DrillPageTest {
 protected:
  std::vector<int> StoredTimes() {
    history::HistoryStore store;
    EXPECT_TRUE(store.Open(HistoryFile(), {.ReadOnly = true}).ok());
    std::vector<history::ResponsePoint> points;
    EXPECT_TRUE(store.ResponsesSince("", &points).ok());
    std::vector<int> ms;
    for (const auto& p : points) ms.push_back(p.Ms);
    return ms;
  }
};

TEST_F(IcrDrillTest, ResponseTimeCountsFromTheEndOfTheSoundAtTheDevice) {
  morse::testing::FakeAudioDevice& device = morse::testing::InstalledFakeDevice();
  device.SetMode(morse::testing::FakeAudioDevice::Mode::Stepped);
  // The device holds 100 ms (4 800 samples) ahead of every buffer it asks
  // for: a sample it takes now leaves its output 100 ms later.
  device.SetOutputLatency(4800);
  StartLoop();
  drills::IcrOptions options;
  options.Set = drills::IcrSet::kLetters;
  options.Wpm = 20;
  options.LimitMs = 3000;
  options.Characters = 1;
  OnUI([&] { StartIcrDrill(options, {"E"}, 1); });
  // E at 20 wpm is one dit of 2 880 samples, then a word gap. The device
  // takes all of it in 100 buffers of 256 samples; the last is asked for at
  // `last`, at stream position 99 * 256 after the sound's first sample.
  const Clock::time_point last = Clock::now() + std::chrono::seconds(1);
  for (int i = 0; i < 100; ++i) device.StepAt(last - milliseconds(99 - i));
  // So the dit's end (sample 2 880) leaves the output at
  // last + (2 880 - (99 * 256 - 4 800)) / 48 000 s = last - 368 ms.
  const Clock::time_point end = last - milliseconds(368);
  OnUI([&] { AnswerIcrKeyAt(U'e', end + milliseconds(500)); });
  ASSERT_TRUE(ScreenShows("Instant Recognition Result"));
  EXPECT_TRUE(ScreenShows("Median: 500 ms"));
  EXPECT_EQ(StoredTimes(), std::vector<int>{500});
}

// A wrong key shows the character and plays it again; keys pressed while it
// is shown and repeated are no answers to it: the repeat never counts twice.
TEST_F(IcrDrillTest, KeysDuringTheRepeatOfAMissAreNoNewAnswer) {
  morse::testing::FakeAudioDevice& device = morse::testing::InstalledFakeDevice();
  device.SetMode(morse::testing::FakeAudioDevice::Mode::Stepped);
  StartLoop();
  drills::IcrOptions options;
  options.Set = drills::IcrSet::kLetters;
  options.LimitMs = 3000;
  options.Characters = 5;
  OnUI([&] { StartIcrDrill(options, {"E", "T"}, 1); });
  // The device takes the whole first character (E or T, then a word gap).
  const Clock::time_point last = Clock::now() + std::chrono::seconds(1);
  for (int i = 0; i < 200; ++i) device.StepAt(last - milliseconds(199 - i));
  OnUI([&] {
    AnswerIcrKeyAt(U'x', last + milliseconds(300));
    AnswerIcrKeyAt(U'e', last + milliseconds(400));
    AnswerIcrKeyAt(U't', last + milliseconds(500));
  });
  ASSERT_TRUE(ScreenShows("(you typed X)"));
  EXPECT_TRUE(ScreenShows("Answered: 1"));
  OnUI([&] { app_->HandleKey(ui::KeyEvent::Special(ui::Key::kEscape)); });
  ASSERT_TRUE(ScreenShows("Instant Recognition Result"));
  EXPECT_TRUE(ScreenShows("Answered: 1   Right: 0%"));
  EXPECT_EQ(StoredTimes().size(), 1u);
}

// When nothing can sound (the device went away after the drill began), the
// drill ends with what it has: characters never heard are not misses.
TEST_F(IcrDrillTest, ADrillWhoseSoundCannotPlayEndsWithoutCountingMisses) {
  StartLoop();
  drills::IcrOptions options;
  options.Set = drills::IcrSet::kLetters;
  options.Characters = 5;
  morse::AudioReady.store(false);
  OnUI([&] { StartIcrDrill(options, {"E", "T"}, 1); });
  const bool ended = ScreenShows("Instant Recognition Result");
  const bool noted = ScreenShows(drills::kDrillSoundLost);
  const bool nothing = ScreenShows("No character was answered.");
  morse::AudioReady.store(true);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(noted);
  EXPECT_TRUE(nothing);
  history::HistoryStore store;
  std::vector<history::ResponsePoint> points;
  if (store.Open(HistoryFile(), {.ReadOnly = true}).ok()) {
    EXPECT_TRUE(store.ResponsesSince("", &points).ok());
  }
  EXPECT_TRUE(points.empty());
}

}  // namespace
}  // namespace kivo::app
