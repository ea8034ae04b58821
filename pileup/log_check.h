// The log check and the score of a run: each logged QSO against what the
// station really sent, and the valid QSOs times the prefix multipliers.
// Pure; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pileup/simulator.h"

namespace kivo::pileup {

enum class Verdict {
  Correct,
  BustedCall,     // the station was there, but his call is not what you logged
  WrongExchange,  // his call is right, his serial is not
  NotInLog,       // a QSO logged with nobody, or with a station that never had your exchange
};

// "correct", "busted call", "wrong exchange", "not in his log".
std::string_view VerdictName(Verdict verdict);
std::string_view VerdictKey(Verdict verdict);  // "ok", "busted", "exchange", "nil"

struct CheckedQso {
  LoggedQso Qso;
  Verdict Result = Verdict::Correct;
  bool Dupe = false;   // a correct QSO with a station already worked: no points
  std::string Prefix;  // the prefix of the true call on a correct QSO
};

struct ScoreReport {
  std::vector<CheckedQso> Qsos;  // in log order
  int Logged = 0;
  int Correct = 0;  // dupes included
  int Busted = 0;
  int WrongExchange = 0;
  int NotInLog = 0;
  int Dupes = 0;
  int Points = 0;                     // correct QSOs that are not dupes
  int Multipliers = 0;                // distinct prefixes among them
  int64_t Score = 0;                  // Points x Multipliers
  std::vector<std::string> Prefixes;  // sorted
};

ScoreReport CheckLog(const std::vector<LoggedQso>& log);

// The "Score" line and the breakdown lines shown at the end of a run.
std::vector<std::string> ScoreLines(const ScoreReport& report);

}  // namespace kivo::pileup
