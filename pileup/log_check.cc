#include "pileup/log_check.h"

#include <algorithm>
#include <set>

#include "pileup/wpx_prefix.h"

namespace kivo::pileup {

std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Correct:
      return "correct";
    case Verdict::BustedCall:
      return "busted call";
    case Verdict::WrongExchange:
      return "wrong exchange";
    case Verdict::NotInLog:
      return "not in his log";
  }
  return "correct";
}

std::string_view VerdictKey(Verdict verdict) {
  switch (verdict) {
    case Verdict::Correct:
      return "ok";
    case Verdict::BustedCall:
      return "busted";
    case Verdict::WrongExchange:
      return "exchange";
    case Verdict::NotInLog:
      return "nil";
  }
  return "ok";
}

ScoreReport CheckLog(const std::vector<LoggedQso>& log) {
  ScoreReport r;
  std::set<std::string> worked;
  std::set<std::string> prefixes;
  for (const LoggedQso& q : log) {
    CheckedQso c;
    c.Qso = q;
    if (q.Station == kYou || !q.InHisLog) {
      c.Result = Verdict::NotInLog;
      ++r.NotInLog;
    } else if (q.Call != q.TrueCall) {
      c.Result = Verdict::BustedCall;
      ++r.Busted;
    } else if (ExchangeSerial(q.Exchange) != q.TrueSerial) {
      c.Result = Verdict::WrongExchange;
      ++r.WrongExchange;
    } else {
      c.Result = Verdict::Correct;
      ++r.Correct;
      c.Prefix = WpxPrefix(q.TrueCall);
      c.Dupe = !worked.insert(q.TrueCall).second;
      if (c.Dupe) {
        ++r.Dupes;
      } else {
        ++r.Points;
        prefixes.insert(c.Prefix);
      }
    }
    r.Qsos.push_back(std::move(c));
  }
  r.Logged = static_cast<int>(log.size());
  r.Prefixes.assign(prefixes.begin(), prefixes.end());
  r.Multipliers = static_cast<int>(r.Prefixes.size());
  r.Score = int64_t{r.Points} * r.Multipliers;
  return r;
}

std::vector<std::string> ScoreLines(const ScoreReport& r) {
  std::vector<std::string> lines;
  lines.push_back("Score: " + std::to_string(r.Score) + " (" + std::to_string(r.Points) +
                  (r.Points == 1 ? " QSO x " : " QSOs x ") + std::to_string(r.Multipliers) +
                  (r.Multipliers == 1 ? " prefix)" : " prefixes)"));
  lines.push_back("Logged: " + std::to_string(r.Logged) + "  correct: " +
                  std::to_string(r.Correct) + "  busted call: " + std::to_string(r.Busted) +
                  "  wrong exchange: " + std::to_string(r.WrongExchange) + "  not in his log: " +
                  std::to_string(r.NotInLog) + "  dupes: " + std::to_string(r.Dupes));
  return lines;
}

}  // namespace kivo::pileup
