#include "app/training/drill_pages.h"

#include <chrono>
#include <ctime>

#include "app/training/copy_record.h"
#include "app/training/drill_progress_text.h"
#include "app/training/history_access.h"
#include "drills/response_trend.h"
#include "drills/weak_responses.h"
#include "history/history_store.h"

namespace kivo::app {

std::vector<practice::CharacterRecord> WeakRecordsForDrills() {
  history::HistoryStore* store = HistoryForReading();
  if (store == nullptr) return {};
  const std::string now = history::UtcNow();
  std::vector<history::CharAccuracy> chars;
  if (!store->CharAccuracyLast30Days(now, &chars).ok()) return {};
  std::vector<history::ResponseRow> answers;
  // Without the answers the copy records still make a weak set.
  if (!store->ResponseAnswersLast30Days(now, &answers).ok()) answers.clear();
  return drills::WithDrillAnswers(practice::ToCharacterRecords(chars),
                                  drills::ToIcrResponses(answers));
}

std::string DrillProgressText() {
  history::HistoryStore* store = HistoryForReading();
  return store == nullptr ? "" : DrillProgressText(*store);
}

std::string DrillProgressText(history::HistoryStore& store) {
  const auto now = std::chrono::system_clock::now();
  const auto since = now - std::chrono::hours(24 * 7 * kResponseWeeks);
  std::vector<history::ResponsePoint> points;
  std::vector<drills::DatedResponse> dated;
  if (store.ResponsesSince(UtcText(since), &points).ok()) {
    for (const history::ResponsePoint& p : points) {
      std::tm tm{};
      if (strptime(p.StartedAt.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm) == nullptr) continue;
      const auto at = std::chrono::system_clock::from_time_t(timegm(&tm));
      const auto hours = std::chrono::duration_cast<std::chrono::hours>(now - at).count();
      dated.push_back({p.Character, static_cast<int>(hours / (24 * 7)), p.Ms});
    }
  }
  std::vector<history::SprintBest> bests;
  (void)store.SprintBests(&bests);
  std::string text;
  for (const std::string& section :
       {ResponseTrendSection(drills::WeeklyMedians(dated, kResponseWeeks)),
        SprintBestsSection(bests)}) {
    if (!section.empty()) text += "\n" + section;
  }
  return text;
}

}  // namespace kivo::app
