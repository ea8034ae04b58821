#include "app/training/pileup_result_text.h"

#include <cstdio>

#include "history/pileup_report.h"
#include "pileup/messages.h"
#include "pileup/rates.h"

namespace kivo::app {

std::string RunClock(pileup::Ticks t) {
  const int64_t s = t / pileup::kTicksPerSecond;
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  else
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(s / 60),
                  static_cast<int>(s % 60));
  return text;
}

std::string RunChoices(const pileup::RunConfig& c) {
  std::string text(pileup::RunModeName(c.Mode));
  if (c.Mode == pileup::RunMode::Competition)
    text += ", " + std::to_string(c.Minutes) + " minutes, seed " + std::to_string(c.Seed);
  text += "; " + std::to_string(c.Wpm) + " wpm, activity " + std::to_string(c.Activity) + ", " +
          std::to_string(c.BandwidthHz) + " Hz";
  for (const auto& [on, name] :
       {std::pair{c.Qrn, "QRN"}, std::pair{c.Qrm, "QRM"}, std::pair{c.Qsb, "QSB"},
        std::pair{c.Flutter, "flutter"}, std::pair{c.Lids, "LIDs"}})
    if (on) text += std::string(", ") + name;
  return text;
}

std::string PileupResultText(const pileup::RunConfig& config, const pileup::ScoreReport& r,
                             pileup::Ticks elapsed) {
  const std::vector<std::string> score = pileup::ScoreLines(r);
  std::string text = "[yellow::b]" + score[0] + "[white::-]\n" + score[1] + "\n\n";
  text += config.MyCall + ": " + RunChoices(config) + "\n";
  if (config.Mode != pileup::RunMode::Competition)
    text += "Seed: " + std::to_string(config.Seed) + "\n";
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.0f", pileup::RunRate(r.Logged, elapsed));
  text += "Time: " + RunClock(elapsed) + "   Rate: " + rate + " QSOs/hour\n\n";
  if (r.Qsos.empty()) return text + "No QSO in the log.\n";
  text += "  #  Time   Call          Exch   Check\n";
  int n = 0;
  for (const pileup::CheckedQso& q : r.Qsos) {
    std::string check(pileup::VerdictName(q.Result));
    const char* colour = "[#00FF00]";
    switch (q.Result) {
      case pileup::Verdict::Correct:
        check += q.Dupe ? ", dupe" : " (" + q.Prefix + ")";
        if (q.Dupe) colour = "[gray]";
        break;
      case pileup::Verdict::BustedCall:
        check += ": " + q.Qso.TrueCall;
        colour = "[red]";
        break;
      case pileup::Verdict::WrongExchange:
        check += ": " + pileup::SerialText(q.Qso.TrueSerial);
        colour = "[red]";
        break;
      case pileup::Verdict::NotInLog:
        colour = "[red]";
        break;
    }
    char line[128];
    std::snprintf(line, sizeof line, "%3d  %-5s  %-12s  %-5s  ", ++n, RunClock(q.Qso.Time).c_str(),
                  q.Qso.Call.c_str(), q.Qso.Exchange.c_str());
    text += line + std::string(colour) + check + "[white]\n";
  }
  if (!r.Prefixes.empty()) {
    text += "\nPrefixes:";
    for (const std::string& p : r.Prefixes) text += " " + p;
    text += "\n";
  }
  return text;
}

std::string PileupBestText(const std::vector<history::PileupBest>& best) {
  if (best.empty()) return "";
  std::string text = "\n[yellow::b]Pileup best scores[white::-]\n";
  for (const std::string& line : history::PileupBestLines(best)) text += "  " + line + "\n";
  return text;
}

}  // namespace kivo::app
