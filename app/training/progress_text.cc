#include "app/training/progress_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace kivo::app {
namespace {

constexpr const char* kEighths[] = {"",       "\u258F", "\u258E", "\u258D",
                                    "\u258C", "\u258B", "\u258A", "\u2589"};
constexpr const char* kBlocks[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                   "\u2585", "\u2586", "\u2587", "\u2588"};
constexpr int kBarWidth = 20;

std::string Format(const char* format, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Minutes as the chart's scale names them: whole minutes, tenths below
// one, so that a short day never reads "0 min" beside a full bar.
std::string MinutesText(double minutes) {
  return Format(minutes > 0 && minutes < 1 ? "%.1f" : "%.0f", minutes) + " min";
}

std::string TotalsLine(const char* label, const history::Totals& t) {
  return std::string(" ") + label + std::to_string(t.Sessions) +
         (t.Sessions == 1 ? " session, " : " sessions, ") + MinutesText(t.Minutes) + "\n";
}

std::string CharacterRow(const history::CharAccuracy& c) {
  const double fraction = c.Sent > 0 ? static_cast<double>(c.Correct) / c.Sent : 0;
  std::string name = c.Character == "[" ? "\u2045" : c.Character;
  name.resize(std::max<size_t>(name.size(), 5), ' ');
  return " " + name + " [#00FF00]" + HorizontalBar(fraction, kBarWidth) + "[white] " +
         Format("%3.0f", std::floor(fraction * 100)) + "%  " + std::to_string(c.Correct) + " of " +
         std::to_string(c.Sent) + "\n";
}

}  // namespace

std::string HorizontalBar(double fraction, int width) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  const int eighths = static_cast<int>(std::floor(fraction * width * 8 + 1e-9));
  std::string bar;
  for (int i = 0; i < eighths / 8; ++i) bar += "\u2588";
  int cells = eighths / 8;
  if (eighths % 8 != 0) {
    bar += kEighths[eighths % 8];
    ++cells;
  }
  bar += std::string(static_cast<size_t>(width - cells), ' ');
  return bar;
}

std::string Sparkline(const std::vector<double>& values, double top, bool zero_blank) {
  std::string line;
  for (double v : values) {
    if (zero_blank && !(v > 0)) {
      line += ' ';
      continue;
    }
    int level = top > 0 ? static_cast<int>(std::lround(std::clamp(v / top, 0.0, 1.0) * 7)) : 0;
    line += kBlocks[std::clamp(level, 0, 7)];
  }
  return line;
}

// The first screen's other sections take 13 rows and the list's heading
// one: the list takes the rest, so the first screen fits without scrolling.
int WorstCharacterCount(int rows) { return std::max(3, rows - 14); }

std::string TotalsText(const history::PracticeTotals& totals) {
  return TotalsLine("Today:     ", totals.Today) + TotalsLine("This week: ", totals.ThisWeek) +
         TotalsLine("All time:  ", totals.AllTime) + "\n";
}

std::string MinutesPerDayText(const std::vector<history::DayMinutes>& days) {
  std::vector<double> minutes;
  double most = 0;
  for (const history::DayMinutes& d : days) {
    minutes.push_back(d.Minutes);
    most = std::max(most, d.Minutes);
  }
  std::string out =
      " [yellow]Minutes per day, last " + std::to_string(days.size()) + " days[white]\n";
  if (!(most > 0)) return out + " No practice in these days.\n\n";
  out +=
      " [#00FF00]" + Sparkline(minutes, most, true) + "[white]  most " + MinutesText(most) + "\n";
  if (!days.empty()) {
    out += " " + days.front().Day.substr(5) +
           std::string(days.size() > 10 ? days.size() - 10 : 0, ' ') + days.back().Day.substr(5) +
           "\n";
  }
  return out + "\n";
}

std::string CopySessionsText(const std::vector<history::CopySessionPoint>& sessions) {
  const size_t n = sessions.size();
  if (sessions.empty()) return " [yellow]Copy sessions[white]\n None yet.\n\n";
  std::string out = " [yellow]Last " + std::to_string(n) +
                    (n == 1 ? " copy session" : " copy sessions") + "[white]\n";
  std::vector<double> scores, speeds;
  double fastest = 0;
  for (const history::CopySessionPoint& p : sessions) {
    scores.push_back(p.CharPercent);
    speeds.push_back(p.EffectiveWpm);
    fastest = std::max(fastest, p.EffectiveWpm);
  }
  out += " Score  [#00FF00]" + Sparkline(scores, 100) + "[white]  last " +
         std::to_string(sessions.back().CharPercent) + "%\n";
  out += " Speed  [#00FF00]" + Sparkline(speeds, fastest) + "[white]  last " +
         Format("%.1f", sessions.back().EffectiveWpm) + " wpm\n";
  return out + "\n";
}

std::string WorstCharactersText(const std::vector<history::CharAccuracy>& chars, int count) {
  std::string out = " [yellow]Worst characters, last 30 days[white]  ([#00FF00]c[white] all)\n";
  if (chars.empty()) return out + " No copy practice in the last 30 days.\n";
  for (size_t i = 0; i < chars.size() && i < static_cast<size_t>(count); ++i) {
    out += CharacterRow(chars[i]);
  }
  return out;
}

std::string CharacterTableText(const std::vector<history::CharAccuracy>& chars,
                               const std::vector<std::string>& sendable) {
  std::string out = " [yellow]Characters, last 30 days (worst first)[white]\n";
  std::set<std::string> seen;
  for (const history::CharAccuracy& c : chars) {
    seen.insert(c.Character);
    out += CharacterRow(c);
  }
  if (chars.empty()) out += " No copy practice in the last 30 days.\n";
  std::string never;
  for (const std::string& ch : sendable) {
    if (!seen.count(ch)) never += (never.empty() ? "" : " ") + ch;
  }
  if (!never.empty()) out += " Not sent in the last 30 days: " + never + "\n";
  return out;
}

std::string CharacterWeeksText(const std::string& character,
                               const std::vector<history::WeekAccuracy>& weeks) {
  std::vector<double> accuracy;
  for (const history::WeekAccuracy& w : weeks) {
    // A week where it was sent and never copied shows as the lowest block.
    accuracy.push_back(w.Sent > 0 ? std::max(1e-9, static_cast<double>(w.Correct) / w.Sent) : 0);
  }
  std::string out = " [yellow]" + character + " per week, last " + std::to_string(weeks.size()) +
                    " weeks[white]  [#00FF00]" + Sparkline(accuracy, 1, true) + "[white]";
  if (!weeks.empty() && weeks.back().Sent > 0) {
    out += "  this week " +
           Format("%.0f", std::floor(100.0 * weeks.back().Correct / weeks.back().Sent)) + "%";
  } else {
    out += "  not sent this week";
  }
  return out + "\n";
}

}  // namespace kivo::app
