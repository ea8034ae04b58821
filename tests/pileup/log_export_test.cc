#include "pileup/log_export.h"

#include <gtest/gtest.h>

namespace kivo::pileup {
namespace {

std::vector<LoggedQso> TwoQsos() {
  LoggedQso a;
  a.Time = 75 * kTicksPerSecond;
  a.Call = "DL1ABC";
  a.Exchange = "5NN 123";
  a.SentSerial = 1;
  LoggedQso b;
  b.Time = 3600 * kTicksPerSecond;
  b.Call = "VP2E/K1XX";
  b.Exchange = "7 ; rm -rf";  // typed text never reaches a log line as it stands
  b.SentSerial = 2;
  return {a, b};
}

ExportedRun SampleRun() {
  ExportedRun r;
  r.Config.MyCall = "K1ABC";
  r.Config.Mode = RunMode::Competition;
  r.Config.Seed = 42;
  r.Config.Wpm = 28;
  r.StartedAt = "2027-01-01T23:59:00Z";
  r.Score = 2;
  r.Version = "1.1.0";
  return r;
}

TEST(LogExport, Cabrillo) {
  EXPECT_EQ(CabrilloLog(SampleRun(), TwoQsos()),
            "START-OF-LOG: 3.0\n"
            "CONTEST: KIVO-PILEUP\n"
            "CALLSIGN: K1ABC\n"
            "CATEGORY-OPERATOR: SINGLE-OP\n"
            "CATEGORY-MODE: CW\n"
            "CATEGORY-BAND: 20M\n"
            "CLAIMED-SCORE: 2\n"
            "CREATED-BY: KIVO 1.1.0\n"
            "SOAPBOX: Competition, seed 42, 28 wpm\n"
            "QSO: 14000 CW 2027-01-02 0000 K1ABC         599 1      DL1ABC        599 123    0\n"
            "QSO: 14000 CW 2027-01-02 0059 K1ABC         599 2      VP2E/K1XX     599 7      0\n"
            "END-OF-LOG:\n");
}

TEST(LogExport, Adif) {
  EXPECT_EQ(AdifLog(SampleRun(), TwoQsos()),
            "KIVO pileup run, Competition, seed 42\n"
            "<ADIF_VER:5>3.1.4 <PROGRAMID:4>KIVO <PROGRAMVERSION:5>1.1.0 <EOH>\n"
            "<CALL:6>DL1ABC <QSO_DATE:8>20270102 <TIME_ON:6>000015 <BAND:3>20m <FREQ:6>14.000 "
            "<MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599 <STX:1>1 <SRX:3>123 "
            "<STATION_CALLSIGN:5>K1ABC <EOR>\n"
            "<CALL:9>VP2E/K1XX <QSO_DATE:8>20270102 <TIME_ON:6>005900 <BAND:3>20m "
            "<FREQ:6>14.000 <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599 <STX:1>2 <SRX:1>7 "
            "<STATION_CALLSIGN:5>K1ABC <EOR>\n");
}

}  // namespace
}  // namespace kivo::pileup
