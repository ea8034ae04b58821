#include "app/training/progress_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/training/drill_pages.h"
#include "app/training/full_page.h"
#include "app/training/history_access.h"
#include "app/training/progress_text.h"
#include "app/training/training_page.h"
#include "base/utf8.h"
#include "morse/code_table.h"

namespace kivo::app {

void ShowProgress() {
  ProgressData data;
  if (history::HistoryStore* store = HistoryForReading()) {
    const std::string now = history::UtcNow();
    (void)store->CharAccuracyLast30Days(now, &data.Chars);
    (void)store->RecentCopySessions(30, &data.Sessions);
    (void)store->MinutesPerDay(now, &data.Days);
    (void)store->Totals(now, &data.Totals);
  }
  std::vector<char32_t> cps;
  for (const auto& [cp, code] : morse::LiveCodeTables()->MorseTable) cps.push_back(cp);
  std::sort(cps.begin(), cps.end());
  std::vector<std::string> sendable;
  for (char32_t cp : cps) sendable.push_back(utf8::Encode(cp));
  OpenFullPage(kProgressPage, "Progress",
               TextPage(ProgressText(data, sendable) + DrillProgressText()),
               " [#00FF00]Esc[white] back", nullptr);
}

std::optional<ui::KeyEvent> HandleProgressKey(const ui::KeyEvent& event) {
  if (event.Key == ui::Key::kEscape) {
    CloseTrainingSubpage(kProgressPage);
    return std::nullopt;
  }
  if (event.Key == ui::Key::kCtrl) return std::nullopt;
  return event;
}

}  // namespace kivo::app
