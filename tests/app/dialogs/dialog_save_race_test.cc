// A session may start behind an open dialog (during a start-delay
// countdown); the dialog's Save then meets a running session. The session
// copies the settings per word and keeps the code tables it took; these
// tests run a reader doing just that while the dialogs save (the suite
// also runs under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/dialogs/impairments_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/timing_dialog.h"
#include "morse/code_table.h"
#include "tests/app/dialogs/dialog_harness.h"

namespace kivo::app {
namespace {

using testing::DialogTest;

class DialogSaveRaceTest : public DialogTest {};

TEST_F(DialogSaveRaceTest, SavesDuringASessionAreSeenWholeAndTablesStayPut) {
  config::UserSettings start = config::CurrentSettings();
  morse::RebuildMorseTable(false, false, false, "", "");
  std::shared_ptr<const morse::CodeTables> taken = morse::LiveCodeTables();
  const size_t taken_size = taken->MorseTable.size();
  ASSERT_EQ(taken->CodeOf(U'\u00C4'), nullptr);

  std::atomic<bool> done{false};
  std::atomic<int> mixed{0};
  std::thread session([&] {
    while (!done.load()) {
      config::UserSettings copy = config::CurrentSettings();
      // Each Save writes its fields in one edit: the three mode switches
      // and the pair of tones always belong to the same Save.
      int modes = copy.UseStandard + copy.UseFarnsworth + copy.UseWordsworth;
      if (modes != 1 || (copy.Tone == 650) != (copy.IWRTone == 750)) mixed++;
      std::shared_ptr<const morse::CodeTables> live = morse::LiveCodeTables();
      (void)live->CodeOf(U'E');
      if (taken->MorseTable.size() != taken_size) mixed++;
    }
  });

  OptionsEntry options = LoadOptionsEntry(start);
  for (int i = 0; i < 200; ++i) {
    TimingValues v;
    v.Mode = i % 3;
    v.CharacterSpeed = 20;
    v.EffectiveSpeed = 15;
    v.EndSpeed = 20;
    v.Tone = i % 2 ? 650 : 600;
    v.IWRTone = i % 2 ? 750 : 700;
    v.IWREnabled = true;
    v.IWRSpeed = 30;
    SaveTimingValues(v);
    options.UseEuropeanChars = i % 2;
    SaveOptionsEntry(options);
    SaveImpairments(ImpairmentChoice{i % 4, 0, 0, 0, i % 2 == 1});
  }
  done = true;
  session.join();

  EXPECT_EQ(mixed.load(), 0);
  // The tables the session took are unchanged; the live ones follow the
  // last Save.
  EXPECT_EQ(taken->CodeOf(U'\u00C4'), nullptr);
  EXPECT_NE(morse::LiveCodeTables()->CodeOf(U'\u00C4'), nullptr);
  EXPECT_NE(SettingsFile().find("\"noise_static_level\": 3,"), std::string::npos);
}

}  // namespace
}  // namespace kivo::app
