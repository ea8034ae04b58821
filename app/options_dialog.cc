#include "app/options_dialog.h"

#include "app/main_screen.h"
#include "config/settings.h"
#include "morse/code_table.h"

namespace kivo::app {

void SaveOptionsEntry(const OptionsEntry& entry) {
  config::UpdateSettings([&entry](config::UserSettings& s) { StoreOptions(entry, &s); });
  (void)config::SaveConfig();
  // Rebuilt from what was stored (the rebuild reads the prosign switch from
  // the settings itself, so it is stored first).
  const config::UserSettings s = config::CurrentSettings();
  morse::RebuildMorseTable(s.UseExtendedPunctuation, s.UseEuropeanChars, s.UseSkip, s.SkipList,
                           s.EuropeanSkipList);
  updateBlueLine();
}

}  // namespace kivo::app
