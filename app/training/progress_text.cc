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

std::string TotalsLine(const char* label, const history::Totals& t) {
  return std::string(" ") + label + std::to_string(t.Sessions) +
         (t.Sessions == 1 ? " session, " : " sessions, ") + Format("%.0f", t.Minutes) + " min\n";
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

std::string Sparkline(const std::vector<double>& values, double top) {
  std::string line;
  for (double v : values) {
    int level = top > 0 ? static_cast<int>(std::lround(std::clamp(v / top, 0.0, 1.0) * 7)) : 0;
    line += kBlocks[std::clamp(level, 0, 7)];
  }
  return line;
}

std::string ProgressText(const ProgressData& data, const std::vector<std::string>& sendable) {
  std::string out = " [yellow]Characters, last 30 days (worst first)[white]\n";
  std::set<std::string> seen;
  for (const history::CharAccuracy& c : data.Chars) {
    seen.insert(c.Character);
    const double fraction = c.Sent > 0 ? static_cast<double>(c.Correct) / c.Sent : 0;
    std::string name = c.Character == "[" ? "\u2045" : c.Character;
    name.resize(std::max<size_t>(name.size(), 5), ' ');
    out += " " + name + " [#00FF00]" + HorizontalBar(fraction, kBarWidth) + "[white] " +
           Format("%3.0f", std::floor(fraction * 100)) + "%  " + std::to_string(c.Correct) +
           " of " + std::to_string(c.Sent) + "\n";
  }
  if (data.Chars.empty()) out += " No copy practice in the last 30 days.\n";
  std::string never;
  for (const std::string& ch : sendable) {
    if (!seen.count(ch)) never += (never.empty() ? "" : " ") + ch;
  }
  if (!never.empty()) out += " Not sent in the last 30 days: " + never + "\n";

  out += "\n [yellow]Last " + std::to_string(data.Sessions.size()) +
         (data.Sessions.size() == 1 ? " copy session" : " copy sessions") + "[white]\n";
  std::vector<double> scores, speeds;
  double fastest = 0;
  for (const history::CopySessionPoint& p : data.Sessions) {
    scores.push_back(p.CharPercent);
    speeds.push_back(p.EffectiveWpm);
    fastest = std::max(fastest, p.EffectiveWpm);
  }
  if (data.Sessions.empty()) {
    out += " None yet.\n";
  } else {
    out += " Score  [#00FF00]" + Sparkline(scores, 100) + "[white]  last " +
           std::to_string(data.Sessions.back().CharPercent) + "%\n";
    out += " Speed  [#00FF00]" + Sparkline(speeds, fastest) + "[white]  last " +
           Format("%.1f", data.Sessions.back().EffectiveWpm) + " wpm\n";
  }

  out += "\n [yellow]Minutes per day, last 28 days[white]\n";
  std::vector<double> minutes;
  double most = 0;
  for (const history::DayMinutes& d : data.Days) {
    minutes.push_back(d.Minutes);
    most = std::max(most, d.Minutes);
  }
  out +=
      " [#00FF00]" + Sparkline(minutes, most) + "[white]  most " + Format("%.0f", most) + " min\n";
  if (!data.Days.empty()) {
    out += " " + data.Days.front().Day.substr(5) +
           std::string(data.Days.size() > 10 ? data.Days.size() - 10 : 0, ' ') +
           data.Days.back().Day.substr(5) + "\n";
  }
  out += "\n";
  out += TotalsLine("Today:     ", data.Totals.Today);
  out += TotalsLine("This week: ", data.Totals.ThisWeek);
  out += TotalsLine("All time:  ", data.Totals.AllTime);
  return out;
}

}  // namespace kivo::app
