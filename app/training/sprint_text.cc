#include "app/training/sprint_text.h"

#include <cstdio>
#include <string_view>

#include "ui/unicode.h"

namespace kivo::app {
namespace {

// The typed text of a missed call is cut to this many columns on the
// result page (the history keeps all of it).
constexpr int kTypedColumns = 40;

// `text` padded with blanks to `columns` screen columns; a longer text
// stays whole.
std::string Padded(std::string_view text, int columns) {
  std::string out(text);
  for (int width = ui::TextWidth(text); width < columns; ++width) out += ' ';
  return out;
}

// `text` cut to at most `columns` screen columns, an ellipsis marking a cut.
std::string Cut(std::string_view text, int columns) {
  if (ui::TextWidth(text) <= columns) return std::string(text);
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t next = ui::NextCharStart(text, pos);
    const std::string_view one = text.substr(pos, next - pos);
    if (ui::TextWidth(out) + ui::TextWidth(one) > columns - 1) break;
    out += one;
    pos = next;
  }
  return out + "\u2026";
}

}  // namespace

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
    char wpm[16];
    std::snprintf(wpm, sizeof wpm, "%3d wpm\n", a.Wpm);
    text += Padded(a.Call, 12) + " " +
            Padded(a.Typed.empty() ? "-" : Cut(a.Typed, kTypedColumns), 14) + " " + wpm;
  }
  return text;
}

}  // namespace kivo::app
