#include "pileup/log_export.h"

#include <cstdio>
#include <ctime>

#include "pileup/messages.h"

namespace kivo::pileup {
namespace {

// The QSO's moment: the run's start plus the log time, as "YYYY-MM-DD" and
// "HHMM" (or "YYYYMMDD" and "HHMMSS" for ADIF).
struct Moment {
  char Date[16];
  char Time[8];
  char AdifDate[16];
  char AdifTime[8];
};

std::time_t StartOf(const std::string& started_at) {
  std::tm tm{};
  if (std::sscanf(started_at.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                  &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
    return 0;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  return timegm(&tm);
}

Moment MomentOf(std::time_t start, Ticks at) {
  const std::time_t t = start + static_cast<std::time_t>(at / kTicksPerSecond);
  std::tm tm{};
  gmtime_r(&t, &tm);
  Moment m;
  std::strftime(m.Date, sizeof m.Date, "%Y-%m-%d", &tm);
  std::strftime(m.Time, sizeof m.Time, "%H%M", &tm);
  std::strftime(m.AdifDate, sizeof m.AdifDate, "%Y%m%d", &tm);
  std::strftime(m.AdifTime, sizeof m.AdifTime, "%H%M%S", &tm);
  return m;
}

// A call as it may stand in a log line: upper-case letters, digits and "/".
std::string CleanCall(const std::string& call) {
  std::string out;
  for (char c : call)
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/') out += c;
  return out.empty() ? "NOCALL" : out;
}

std::string Serial(const std::string& exchange) {
  const int n = ExchangeSerial(exchange);
  return n < 0 ? "0" : std::to_string(n);
}

std::string Field(const std::string& name, const std::string& value) {
  return "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
}

}  // namespace

std::string CabrilloLog(const ExportedRun& run, const std::vector<LoggedQso>& log) {
  const std::string me = CleanCall(run.Config.MyCall);
  std::string out = "START-OF-LOG: 3.0\n";
  out += "CONTEST: KIVO-PILEUP\n";
  out += "CALLSIGN: " + me + "\n";
  out += "CATEGORY-OPERATOR: SINGLE-OP\n";
  out += "CATEGORY-MODE: CW\n";
  out += "CATEGORY-BAND: 20M\n";
  out += "CLAIMED-SCORE: " + std::to_string(run.Score) + "\n";
  out += "CREATED-BY: " + run.Program + (run.Version.empty() ? "" : " " + run.Version) + "\n";
  out += "SOAPBOX: " + std::string(RunModeName(run.Config.Mode)) + ", seed " +
         std::to_string(run.Config.Seed) + ", " + std::to_string(run.Config.Wpm) + " wpm\n";
  const std::time_t start = StartOf(run.StartedAt);
  for (const LoggedQso& q : log) {
    const Moment m = MomentOf(start, q.Time);
    char line[160];
    std::snprintf(line, sizeof line, "QSO: 14000 CW %s %s %-13s 599 %-6s %-13s 599 %-6s 0\n",
                  m.Date, m.Time, me.c_str(), std::to_string(q.SentSerial).c_str(),
                  CleanCall(q.Call).c_str(), Serial(q.Exchange).c_str());
    out += line;
  }
  out += "END-OF-LOG:\n";
  return out;
}

std::string AdifLog(const ExportedRun& run, const std::vector<LoggedQso>& log) {
  std::string out = "KIVO pileup run, " + std::string(RunModeName(run.Config.Mode)) + ", seed " +
                    std::to_string(run.Config.Seed) + "\n";
  out += Field("ADIF_VER", "3.1.4") + Field("PROGRAMID", run.Program);
  if (!run.Version.empty()) out += Field("PROGRAMVERSION", run.Version);
  out += "<EOH>\n";
  const std::time_t start = StartOf(run.StartedAt);
  const std::string me = CleanCall(run.Config.MyCall);
  for (const LoggedQso& q : log) {
    const Moment m = MomentOf(start, q.Time);
    out += Field("CALL", CleanCall(q.Call)) + Field("QSO_DATE", m.AdifDate) +
           Field("TIME_ON", m.AdifTime) + Field("BAND", "20m") + Field("FREQ", "14.000") +
           Field("MODE", "CW") + Field("RST_SENT", "599") + Field("RST_RCVD", "599") +
           Field("STX", std::to_string(q.SentSerial)) + Field("SRX", Serial(q.Exchange)) +
           Field("STATION_CALLSIGN", me) + "<EOR>\n";
  }
  return out;
}

}  // namespace kivo::pileup
