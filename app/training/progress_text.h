// The texts of the progress page, with style tags. Pure; any thread.
//
// The first screen, in this order: the totals (today, this week, all
// time), practice minutes per day for four weeks (a day without practice
// blank), the last copy sessions' score and speed as sparklines, and the
// characters copied worst over 30 days. The character table (one key away)
// lists every character sent in those 30 days, the ones never sent apart,
// and one chosen character's accuracy per week.
#pragma once

#include <string>
#include <vector>

#include "history/session_record.h"

namespace kivo::app {

struct ProgressData {
  std::vector<history::CharAccuracy> Chars;  // the 30 days, worst first
  std::vector<history::CopySessionPoint> Sessions;
  std::vector<history::DayMinutes> Days;
  history::PracticeTotals Totals;
};

// A horizontal bar of `width` cells for `fraction` (0..1) in eighths of a
// cell (▏▎▍▌▋▊▉█), padded with spaces to `width`.
std::string HorizontalBar(double fraction, int width);

// One block (▁▂▃▄▅▆▇█) per value, scaled so that `top` is the full block;
// values at or below 0 are the lowest block, or a space when `zero_blank`
// (a day without practice). Empty for no values.
std::string Sparkline(const std::vector<double>& values, double top, bool zero_blank = false);

// How many of the worst characters the first screen lists when the page's
// body has `rows` rows: 8 at 80x24, more on taller screens, 4 at 60x20 (so
// that the first screen fits), never fewer than 3.
int WorstCharacterCount(int rows);

// Each part of the first screen, ending with a blank line.
std::string TotalsText(const history::PracticeTotals& totals);
std::string MinutesPerDayText(const std::vector<history::DayMinutes>& days);
std::string CopySessionsText(const std::vector<history::CopySessionPoint>& sessions);
// The `count` worst of `chars` (the 30 days, worst first).
std::string WorstCharactersText(const std::vector<history::CharAccuracy>& chars, int count);

// The character table: every character of `data.Chars`, then those of
// `sendable` (every character the code table can send, in the order to
// list them) not sent in the 30 days.
std::string CharacterTableText(const std::vector<history::CharAccuracy>& chars,
                               const std::vector<std::string>& sendable);

// One character's accuracy per week, oldest first, as a sparkline (a week
// without it blank) with this week's figure.
std::string CharacterWeeksText(const std::string& character,
                               const std::vector<history::WeekAccuracy>& weeks);

}  // namespace kivo::app
