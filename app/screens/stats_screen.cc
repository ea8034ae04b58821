#include "app/screens/stats_screen.h"

#include <memory>

#include "app/shell/app_state.h"
#include "app/shell/modal_frame.h"
#include "config/settings.h"
#include "ui/text_view.h"

namespace kivo::app {

StatsFigures CurrentStatsFigures() {
  StatsFigures f;
  f.LifetimeSeconds = config::CurrentSettings().LifetimePlaySeconds;
  SessionStats stats = CopySessionStats();
  f.WordsPlayed = stats.WordsPlayed;
  f.IWRMatches = stats.IWRMatches;
  f.WordCounts.assign(stats.IWRWordCounts.begin(), stats.IWRWordCounts.end());
  const AppState& s = State();
  if (s.LockedPlayTime.count() > 0) {
    f.ActivePlayTime = s.LockedPlayTime;
  } else {
    f.ActivePlayTime = ActivePlayTime(Now(), s.SessionStart, s.PausedTotal,
                                      s.PlayState == StatePaused, s.PauseStart);
  }
  return f;
}

void showStats() {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetScrollable(true);
  const ui::Color background = ui::Color::Hex(kDialogBackground);
  view->SetBackgroundColor(background);
  view->SetTextStyle(ui::Style{ui::Color::Hex(0xFFFFFF), background, ui::kAttrNone});
  view->SetBorder(true);
  view->SetTitle(" Data Stats ");
  view->SetText(BuildStatsText(CurrentStatsFigures()));
  ui::Widget* focus = view.get();
  OpenDialogPage("stats", createModal(view, 38, 22), focus);
}

}  // namespace kivo::app
