// The speed drills' sections of the progress page: each character's median
// response time over the last weeks as a sparkline, and the sprint's best
// scores per start speed. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "drills/response_trend.h"
#include "history/session_record.h"

namespace kivo::app {

// How many weeks the response sparklines cover.
inline constexpr int kResponseWeeks = 8;

// "Response times (median per week, last 8 weeks)" and one line per
// character: its sparkline (one cell per week, higher is slower, blank for
// a week without answers, scaled over every character shown) and its latest
// median. "" when no drill was answered in the window.
std::string ResponseTrendSection(const std::vector<drills::CharacterTrend>& trends);

// "Callsign sprint bests" and one line per start speed: best score, top
// speed, runs. "" when no sprint was run.
std::string SprintBestsSection(const std::vector<history::SprintBest>& bests);

}  // namespace kivo::app
