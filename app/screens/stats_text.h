// The text of the session statistics window, built from a snapshot of the
// figures. Pure; the statistics screen calls it on the UI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kivo::app {

struct StatsFigures {
  int64_t LifetimeSeconds = 0;
  int64_t WordsPlayed = 0;
  int64_t IWRMatches = 0;
  std::chrono::nanoseconds ActivePlayTime{0};
  // Word-list word -> times played this session, in any order.
  std::vector<std::pair<std::string, int64_t>> WordCounts;
};

// "%dh %dm %ds" from one hour up, "%dm %ds" below.
std::string FormatLifetime(int64_t seconds);

// "%dm %ds" of the whole seconds, truncated toward zero.
std::string FormatActive(std::chrono::nanoseconds active);

// The window's text, line by line, with the word table in ascending
// byte-wise order of the words.
std::string BuildStatsText(const StatsFigures& figures);

}  // namespace kivo::app
