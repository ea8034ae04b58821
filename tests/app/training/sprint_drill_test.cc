// The callsign sprint on an in-memory screen with the event loop on a thread
// of its own, driven by keys as the learner types them: the score, the speed,
// the note after an answer (it stays under the next call until that is
// answered), F6 at half points, keys typed during the pause, and the result
// page with the missed call beside what was typed.
#include "app/training/sprint_drill.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/screens/global_keys.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/training/history_access.h"
#include "app/training/icr_drill.h"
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

class SprintDrillTest : public kivo::testing::DrillPageTest {
 protected:
  // Keys as the terminal gives them, handled on the UI thread in one go: a
  // pause the sprint starts cannot end between them.
  void Type(const std::string& text) {
    OnUI([&] {
      for (char c : text) app_->HandleKey(ui::KeyEvent::OfRune(static_cast<char32_t>(c)));
    });
  }
  void Press(ui::Key key, const std::string& then = "") {
    OnUI([&] {
      app_->HandleKey(ui::KeyEvent::Special(key));
      for (char c : then) app_->HandleKey(ui::KeyEvent::OfRune(static_cast<char32_t>(c)));
    });
  }
};

TEST_F(SprintDrillTest, AnswersScoreMoveTheSpeedAndTheirNotesStayUnderTheNextCall) {
  StartLoop();
  drills::SprintOptions options;
  options.StartWpm = 20;
  options.StepWpm = 1;
  OnUI([&] { StartSprintDrill(options, {"K1AB", "W1A", "G4X"}, 7, 300); });
  ASSERT_TRUE(ScreenShows({"Call 1 of 3   Speed 20 wpm   Score 0"})) << Screen();

  Type("k1ab");
  // Typed during the pause: dropped, the next call starts with an empty field.
  Press(ui::Key::kEnter, "zz");
  ASSERT_TRUE(ScreenShows({"Call 2 of 3   Speed 21 wpm   Score 80", "Right: +80"})) << Screen();
  EXPECT_EQ(Screen().find("zz"), std::string::npos) << Screen();

  // What no call can hold is not taken (a "[" could also open a style tag).
  Type("W1[]{}#B");
  Press(ui::Key::kEnter);
  ASSERT_TRUE(ScreenShows({"Call 3 of 3   Speed 20 wpm   Score 80", "W1A  you typed W1B"}))
      << Screen();

  Press(ui::Key::kF6);
  ASSERT_TRUE(ScreenShows({"Played again: half points"})) << Screen();
  Press(ui::Key::kF6);  // once only
  Type("G4X");
  Press(ui::Key::kEnter);
  ASSERT_TRUE(ScreenShows({"Callsign Sprint Result", "Score: 110"})) << Screen();
  EXPECT_TRUE(ScreenShows({"Top speed: 20 wpm", "Best earlier at 20 wpm: 300", "Calls: 3   Seed: 7",
                           "Missed: 1", "W1A          W1B             21 wpm"}))
      << Screen();
}

// Without an open sound device neither drill's form starts.
TEST_F(SprintDrillTest, TheDrillFormsRefuseToStartWithoutASoundDevice) {
  morse::AudioReady.store(false);
  StartLoop();
  OnUI([] { ShowSprintForm(); });
  ASSERT_TRUE(ScreenShows({"Start speed (wpm, 10-250)"})) << Screen();
  Press(ui::Key::kEnter);
  EXPECT_TRUE(ScreenShows({"The drills need sound"})) << Screen();
  EXPECT_NE(OnUI([] { return Main().MainPages->FrontPageName(); }), kSprintPage);
  OnUI([] { ShowIcrForm(); });
  ASSERT_TRUE(ScreenShows({"Time limit (s, 0.5-3)"})) << Screen();
  Press(ui::Key::kTab);
  Press(ui::Key::kEnter);
  EXPECT_TRUE(ScreenShows({"The drills need sound"})) << Screen();
  EXPECT_NE(OnUI([] { return Main().MainPages->FrontPageName(); }), kIcrPage);
  morse::AudioReady.store(true);
}

// The device goes away during a run: the next call cannot sound, so the run
// ends there with what was answered, and says why; the unheard call is no
// miss.
TEST_F(SprintDrillTest, ARunWhoseNextCallCannotSoundEndsThere) {
  StartLoop();
  drills::SprintOptions options;
  options.StartWpm = 20;
  options.StepWpm = 1;
  OnUI([&] { StartSprintDrill(options, {"K1AB", "W1A", "G4X"}, 7, std::nullopt); });
  ASSERT_TRUE(ScreenShows({"Call 1 of 3"})) << Screen();
  Type("K1AB");
  morse::AudioReady.store(false);
  Press(ui::Key::kEnter);
  const bool ended = ScreenShows({"Callsign Sprint Result", drills::kDrillSoundLost, "Score: 80"});
  morse::AudioReady.store(true);
  EXPECT_TRUE(ended) << Screen();
  EXPECT_TRUE(ScreenShows({"Calls: 1   Seed: 7", "Missed: 0"})) << Screen();
  history::HistoryStore store;
  ASSERT_TRUE(store.Open(HistoryFile(), {.ReadOnly = true}).ok());
  std::vector<history::SprintBest> bests;
  ASSERT_TRUE(store.SprintBests(&bests).ok());
  ASSERT_EQ(bests.size(), 1u);
  EXPECT_EQ(bests[0].BestTotal, 80);
}

}  // namespace
}  // namespace kivo::app
