#include "app/training/drill_progress_text.h"

#include <algorithm>
#include <cstdio>

#include "history/history_report.h"

namespace kivo::app {
namespace {

constexpr const char* kLevels[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                   "\u2585", "\u2586", "\u2587", "\u2588"};

}  // namespace

std::string ResponseTrendSection(const std::vector<drills::CharacterTrend>& trends) {
  if (trends.empty()) return "";
  int lo = drills::kNoAnswers, hi = 0;
  for (const drills::CharacterTrend& t : trends) {
    for (int ms : t.WeeklyMedianMs) {
      if (ms == drills::kNoAnswers) continue;
      lo = lo == drills::kNoAnswers ? ms : std::min(lo, ms);
      hi = std::max(hi, ms);
    }
  }
  std::string text = "[::b]Response times[::-] (median per week, last " +
                     std::to_string(kResponseWeeks) + " weeks)\n";
  for (const drills::CharacterTrend& t : trends) {
    std::string line = " " + t.Character + (t.Character.size() == 1 ? " " : "") + " ";
    int latest = 0;
    for (int ms : t.WeeklyMedianMs) {
      if (ms == drills::kNoAnswers) {
        line += " ";
        continue;
      }
      latest = ms;
      const int level = hi > lo ? static_cast<int>(int64_t{ms - lo} * 7 / (hi - lo)) : 3;
      line += kLevels[std::clamp(level, 0, 7)];
    }
    text += line + "  " + std::to_string(latest) + " ms\n";
  }
  return text;
}

std::string SprintBestsSection(const std::vector<history::SprintBest>& bests) {
  if (bests.empty()) return "";
  std::string text = "[::b]Callsign sprint bests[::-]\n";
  for (const history::SprintBest& b : bests) text += history::SprintBestLine(b) + "\n";
  return text;
}

}  // namespace kivo::app
