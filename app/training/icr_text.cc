#include "app/training/icr_text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ui/unicode.h"

namespace kivo::app {
namespace {

std::string Ms(int ms) { return std::to_string(ms) + " ms"; }

std::string Bar(int cells) {
  std::string bar;
  for (int i = 0; i < cells; ++i) bar += "\u2588";
  return bar;
}

std::vector<int> Times(const std::vector<drills::IcrResponse>& responses) {
  std::vector<int> times;
  for (const drills::IcrResponse& r : responses) times.push_back(r.Ms);
  return times;
}

}  // namespace

std::string IcrLiveLine(const std::vector<drills::IcrResponse>& responses, const std::string& left,
                        int width) {
  std::vector<std::string> parts;
  if (responses.empty()) {
    parts.push_back("Last: -");
  } else {
    parts.push_back("Last: " + Ms(responses.back().Ms) +
                    (responses.back().Correct ? "" : " (missed)"));
    parts.push_back("Median: " + Ms(drills::MedianMs(Times(responses))));
  }
  const size_t answered = parts.size();
  parts.push_back("Answered: " + std::to_string(responses.size()));
  if (!left.empty()) parts.push_back(left);
  auto join = [&parts, answered](const std::string& gap, bool with_answered) {
    std::string line;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i == answered && !with_answered) continue;
      if (!line.empty()) line += gap;
      line += parts[i];
    }
    return line;
  };
  for (const auto& [gap, with_answered] :
       {std::pair{"   ", true}, std::pair{"   ", false}, std::pair{"  ", false}}) {
    std::string line = join(gap, with_answered);
    if (ui::TextWidth(line) <= width) return line;
  }
  return join(" ", false);
}

std::string IcrResultText(const std::vector<drills::IcrResponse>& responses, int width) {
  if (responses.empty()) return "No character was answered.";
  int correct = 0;
  for (const drills::IcrResponse& r : responses) correct += r.Correct ? 1 : 0;
  const int count = static_cast<int>(responses.size());
  std::string text = "Answered: " + std::to_string(count) +
                     "   Right: " + std::to_string(100 * correct / count) +
                     "%   Median: " + Ms(drills::MedianMs(Times(responses))) + "\n\n";
  text += "[::b]Char  Count  Right   Median[::-]\n";
  const std::vector<drills::IcrCharSummary> lines = drills::SummarizeResponses(responses);
  const int slowest = lines.front().MedianMs;
  // The fixed columns take 28 cells ("K" padded, counts, a blank).
  const int bar_width = std::max(0, width - 28);
  for (const drills::IcrCharSummary& s : lines) {
    // The character is padded by the columns it takes ("Ä" is two bytes).
    std::string row = s.Character;
    for (int w = ui::TextWidth(s.Character); w < 4; ++w) row += ' ';
    char figures[64];
    std::snprintf(figures, sizeof figures, "  %5d  %4d%%  %5d ms  ", s.Count, s.AccuracyPercent,
                  s.MedianMs);
    text += row + figures;
    text += "[#00BFFF]" + Bar(drills::BarCells(s.MedianMs, slowest, bar_width)) + "[-]\n";
  }
  return text;
}

}  // namespace kivo::app
