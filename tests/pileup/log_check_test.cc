#include "pileup/log_check.h"

#include <gtest/gtest.h>

#include "pileup/rates.h"
#include "pileup/wpx_prefix.h"

namespace kivo::pileup {
namespace {

LoggedQso Qso(std::string call, std::string exchange, int station, std::string true_call,
              int true_serial, bool in_log = true) {
  LoggedQso q;
  q.Call = std::move(call);
  q.Exchange = std::move(exchange);
  q.Station = station;
  q.TrueCall = std::move(true_call);
  q.TrueSerial = true_serial;
  q.InHisLog = in_log;
  return q;
}

TEST(LogCheck, EachQsoAgainstWhatTheStationSent) {
  const std::vector<LoggedQso> log = {
      Qso("DL1ABC", "5NN 123", 0, "DL1ABC", 123),
      Qso("DL1ABD", "5NN 007", 1, "DL1ABC", 7),
      Qso("G4XYZ", "12", 2, "G4XYZ", 21),
      Qso("W9ZZZ", "001", kYou, "", 0, false),
      Qso("OK2AA", "001", 3, "OK2AA", 1, false),
      Qso("DL1ABC", "599 123", 0, "DL1ABC", 123),  // worked before
      Qso("DL2XX", "44", 4, "DL2XX", 44),
      Qso("N8BJQ", "5", 5, "N8BJQ", 5),
  };
  const ScoreReport r = CheckLog(log);
  const Verdict expected[] = {Verdict::Correct,  Verdict::BustedCall, Verdict::WrongExchange,
                              Verdict::NotInLog, Verdict::NotInLog,   Verdict::Correct,
                              Verdict::Correct,  Verdict::Correct};
  ASSERT_EQ(r.Qsos.size(), std::size(expected));
  for (size_t i = 0; i < r.Qsos.size(); ++i) EXPECT_EQ(r.Qsos[i].Result, expected[i]) << i;
  EXPECT_TRUE(r.Qsos[5].Dupe);
  EXPECT_EQ(r.Correct, 4);
  EXPECT_EQ(r.Dupes, 1);
  EXPECT_EQ(r.Busted, 1);
  EXPECT_EQ(r.WrongExchange, 1);
  EXPECT_EQ(r.NotInLog, 2);
  EXPECT_EQ(r.Points, 3);
  EXPECT_EQ(r.Prefixes, (std::vector<std::string>{"DL1", "DL2", "N8"}));
  EXPECT_EQ(r.Score, 9);
  EXPECT_EQ(ScoreLines(r)[0], "Score: 9 (3 QSOs x 3 prefixes)");
  // One of each is named in the singular.
  ScoreReport one = r;
  one.Score = 1;
  one.Points = 1;
  one.Multipliers = 1;
  EXPECT_EQ(ScoreLines(one)[0], "Score: 1 (1 QSO x 1 prefix)");
  EXPECT_EQ(ScoreLines(r)[1],
            "Logged: 8  correct: 4  busted call: 1  wrong exchange: 1  not in his log: 2  "
            "dupes: 1");
}

TEST(LogCheck, EmptyLogScoresNothing) {
  const ScoreReport r = CheckLog({});
  EXPECT_EQ(r.Score, 0);
  EXPECT_EQ(r.Multipliers, 0);
}

TEST(WpxPrefix, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"N8BJQ", "N8"},       {"WA6FXR", "WA6"},   {"9A1AA", "9A1"},       {"S51XX", "S51"},
      {"2E0ABC", "2E0"},     {"DL/G4ABC", "DL0"}, {"HB9/G4ABC", "HB9"},   {"G4ABC/3", "G3"},
      {"OH2AB/P", "OH2"},    {"W1AW/QRP", "W1"},  {"KH6/K1ABC/M", "KH6"}, {"RAEM", "RA0"},
      {"VP2E/K1ABC", "VP2"}, {"4X4AA", "4X4"},
  };
  for (const auto& [call, prefix] : cases) EXPECT_EQ(WpxPrefix(call), prefix) << call;
}

TEST(ExchangeSerial, Table) {
  const std::pair<const char*, int> cases[] = {
      {"5NN 123", 123},
      {"599 007", 7},
      {"123", 123},
      {"", -1},
      {"5NN", -1},
      {"  42  ", 42},
      {"579 12", 12},
      {"5NN TU", -1},
      {"12 5NN", 12},
      // Serials that read like reports.
      {"569", 569},
      {"5NN 569", 569},
      {"599 569", 569},
      {"569 5NN", 569},
      {"599", 599},
      {"579 599 12", 12},
  };
  for (const auto& [text, serial] : cases) EXPECT_EQ(ExchangeSerial(text), serial) << text;
}

// Whatever serial a caller sends, the exchange he sends and the bare number
// an operator types both read back as it.
TEST(ExchangeSerial, EverySerialACallerSendsReadsBack) {
  for (int serial = 1; serial <= 999; ++serial) {
    EXPECT_EQ(ExchangeSerial(SerialText(serial)), serial);
    EXPECT_EQ(ExchangeSerial("5NN " + SerialText(serial)), serial);
  }
}

TEST(Rates, LastTenAndWholeRun) {
  const Ticks minute = 60 * kTicksPerSecond;
  EXPECT_EQ(RunRate(10, 60 * minute), 10);
  EXPECT_EQ(RunRate(3, 0), 0);
  std::vector<Ticks> times;
  EXPECT_EQ(LastTenRate(times, minute), 0);
  for (int i = 1; i <= 20; ++i) times.push_back(i * minute);  // one a minute
  EXPECT_DOUBLE_EQ(LastTenRate(times, 20 * minute), 60);
  times = {minute, 2 * minute};
  EXPECT_DOUBLE_EQ(LastTenRate(times, 4 * minute), 30);  // 2 QSOs in 4 minutes
}

}  // namespace
}  // namespace kivo::pileup
