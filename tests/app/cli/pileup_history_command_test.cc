#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/cli/history_command.h"
#include "history/history_store.h"

namespace kivo::app::cli {
namespace {

namespace fs = std::filesystem;

class PileupHistoryCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kivo_pileup_cli_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    db_ = (root_ / "h.db").string();
    history::HistoryStore store;
    ASSERT_TRUE(store.Open(db_).ok());
    pileup::LoggedQso q;
    q.Time = 90 * pileup::kTicksPerSecond;
    q.Call = "DL1ABC";
    q.Exchange = "5NN 17";
    q.SentSerial = 1;
    q.Station = 0;
    q.TrueCall = "DL1ABC";
    q.TrueSerial = 17;
    q.InHisLog = true;
    history::PileupRunRecord run;
    run.StartedAt = "2027-01-01T03:00:00Z";
    run.Config.MyCall = "K1ABC";
    run.Config.Mode = pileup::RunMode::Competition;
    run.Config.Wpm = 26;
    run.Seconds = 300;
    run.Report = pileup::CheckLog({q});
    ASSERT_TRUE(store.RecordPileupRun(run).ok());
  }
  void TearDown() override { fs::remove_all(root_); }

  struct Output {
    int Status = 0;
    std::string Out, Err;
  };
  static std::string Read(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }
  Output Run(const HistoryCommandRequest& request) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Output o;
    o.Status = RunHistory(request, db_, out, err);
    o.Out = Read(out);
    o.Err = Read(err);
    return o;
  }

  fs::path root_;
  std::string db_;
};

TEST_F(PileupHistoryCommandTest, CabrilloAndAdifOfARun) {
  HistoryCommandRequest cabrillo;
  cabrillo.CabrilloRun = 1;
  const Output c = Run(cabrillo);
  EXPECT_EQ(c.Status, 0) << c.Err;
  EXPECT_TRUE(c.Out.starts_with("START-OF-LOG: 3.0\n")) << c.Out;
  EXPECT_NE(c.Out.find("CALLSIGN: K1ABC\n"), std::string::npos);
  EXPECT_NE(c.Out.find("QSO: 14000 CW 2027-01-01 0301 K1ABC         599 1      DL1ABC        "
                       "599 17     0\n"),
            std::string::npos)
      << c.Out;
  EXPECT_TRUE(c.Out.ends_with("END-OF-LOG:\n"));
  HistoryCommandRequest adif;
  adif.AdifRun = 1;
  const Output a = Run(adif);
  EXPECT_EQ(a.Status, 0);
  EXPECT_NE(a.Out.find("<CALL:6>DL1ABC <QSO_DATE:8>20270101 <TIME_ON:6>030130 "), std::string::npos)
      << a.Out;
}

TEST_F(PileupHistoryCommandTest, AMissingRunIsAnErrorWithNothingWritten) {
  HistoryCommandRequest request;
  request.AdifRun = 5;
  const Output o = Run(request);
  EXPECT_EQ(o.Status, kHistoryFailedStatus);
  EXPECT_EQ(o.Out, "");
  EXPECT_EQ(o.Err, "kivo: no pileup run 5\n");
}

TEST_F(PileupHistoryCommandTest, TheSummaryEndsWithTheBestScores) {
  const Output o = Run({});
  EXPECT_EQ(o.Status, 0) << o.Err;
  EXPECT_TRUE(
      o.Out.ends_with("\nPileup best scores\n"
                      "  Competition    26 wpm  score 1  (1 QSO, run 1, 2027-01-01)\n"))
      << o.Out;
}

}  // namespace
}  // namespace kivo::app::cli
