// The text of the progress screen, with style tags: per-character accuracy
// bars worst first (characters not sent in the period listed apart), the
// last copy sessions' score and speed as sparklines, practice minutes per
// day as bars, and the totals. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "history/session_record.h"

namespace kivo::app {

struct ProgressData {
  std::vector<history::CharAccuracy> Chars;
  std::vector<history::CopySessionPoint> Sessions;
  std::vector<history::DayMinutes> Days;
  history::PracticeTotals Totals;
};

// A horizontal bar of `width` cells for `fraction` (0..1) in eighths of a
// cell (▏▎▍▌▋▊▉█), padded with spaces to `width`.
std::string HorizontalBar(double fraction, int width);

// One block (▁▂▃▄▅▆▇█) per value, scaled so that `top` is the full block;
// values at or below 0 are the lowest block. Empty for no values.
std::string Sparkline(const std::vector<double>& values, double top);

// `sendable` is every character the code table can send, in the order to
// list them.
std::string ProgressText(const ProgressData& data, const std::vector<std::string>& sendable);

}  // namespace kivo::app
