#include "app/screens/stats_text.h"

#include <algorithm>

#include "base/utf8.h"

namespace kivo::app {
namespace {

std::string MinutesSeconds(int64_t minutes, int64_t seconds) {
  return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
}

}  // namespace

std::string FormatLifetime(int64_t t) {
  int64_t hours = t / 3600;
  std::string rest = MinutesSeconds((t % 3600) / 60, t % 60);
  if (hours >= 1) return std::to_string(hours) + "h " + rest;
  return rest;
}

std::string FormatActive(std::chrono::nanoseconds active) {
  int64_t s = std::chrono::duration_cast<std::chrono::seconds>(active).count();
  return MinutesSeconds(s / 60, s % 60);
}

std::string BuildStatsText(const StatsFigures& f) {
  std::string text;
  text += "[yellow::b] Lifetime Practice Time: " + FormatLifetime(f.LifetimeSeconds) + "[::-]\n";
  text += std::string(36, '-') + "\n\n";
  text += "[white::b] Current Session[::-]\n";
  text += " Total Words Played: " + std::to_string(f.WordsPlayed) + "\n";
  text += " Total IWR Matches: " + std::to_string(f.IWRMatches) + "\n";
  text += " Active Play Time: " + FormatActive(f.ActivePlayTime) + "\n\n";
  text += "[#00BFFF::b] IWR WORD    COUNT[::-]\n";
  text += std::string(20, '-') + "\n";

  std::vector<std::pair<std::string, int64_t>> rows = f.WordCounts;
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned values: the byte-wise order.
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [word, count] : rows) {
    std::string padded = word;
    // The width counts characters, not bytes; longer words are not cut.
    size_t length = utf8::Length(word);
    if (length < 11) padded.append(11 - length, ' ');
    text += " " + padded + "  " + std::to_string(count) + "\n";
  }
  return text;
}

}  // namespace kivo::app
