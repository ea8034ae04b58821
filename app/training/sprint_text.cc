#include "app/training/sprint_text.h"

#include <cstdio>

namespace kivo::app {

std::string SprintLiveText(const drills::SprintTally& tally, size_t asked, size_t calls,
                           const std::string& note) {
  std::string text = "Call " + std::to_string(std::min(asked + 1, calls)) + " of " +
                     std::to_string(calls) + "   Speed " + std::to_string(tally.wpm()) +
                     " wpm   Score " + std::to_string(tally.total());
  if (!note.empty()) text += "\n\n" + note;
  return text;
}

std::string SprintAnswerNote(const drills::SprintAnswer& answer) {
  if (answer.Right) {
    return "[#00FF00]Right: +" + std::to_string(answer.Points) + "[-]" +
           (answer.Replayed ? " (played again)" : "");
  }
  return "[red]" + answer.Call + "[-]  you typed " +
         (answer.Typed.empty() ? std::string("nothing") : answer.Typed);
}

std::string SprintResultText(const drills::SprintTally& tally, uint64_t seed,
                             std::optional<int> best_before) {
  std::string text = "Score: " + std::to_string(tally.total()) + "\n";
  text +=
      "Top speed: " + (tally.top_wpm() > 0 ? std::to_string(tally.top_wpm()) + " wpm" : "-") + "\n";
  text += "Best earlier at " + std::to_string(tally.start_wpm()) +
          " wpm: " + (best_before ? std::to_string(*best_before) : "none yet") + "\n";
  text += "Calls: " + std::to_string(tally.answers().size()) + "   Seed: " + std::to_string(seed) +
          "\n";
  const std::vector<drills::SprintAnswer> missed = tally.Missed();
  text += "\n[::b]Missed: " + std::to_string(missed.size()) + "[::-]\n";
  for (const drills::SprintAnswer& a : missed) {
    char row[96];
    std::snprintf(row, sizeof row, "%-12s %-14s %3d wpm\n", a.Call.c_str(),
                  a.Typed.empty() ? "-" : a.Typed.c_str(), a.Wpm);
    text += row;
  }
  return text;
}

}  // namespace kivo::app
