#include <gtest/gtest.h>

#include "history/history_store.h"
#include "tests/history/testing/temp_dir.h"

namespace kivo::history {
namespace {

pileup::LoggedQso Qso(int seconds, std::string call, std::string exchange, std::string true_call,
                      int true_serial) {
  pileup::LoggedQso q;
  q.Time = seconds * pileup::kTicksPerSecond;
  q.Call = std::move(call);
  q.Exchange = std::move(exchange);
  q.SentSerial = seconds;
  q.Station = 1;
  q.TrueCall = std::move(true_call);
  q.TrueSerial = true_serial;
  q.InHisLog = true;
  return q;
}

PileupRunRecord MakeRun(pileup::RunMode mode, int wpm, std::vector<pileup::LoggedQso> log) {
  PileupRunRecord r;
  r.StartedAt = "2027-01-01T02:00:00Z";
  r.Config.Mode = mode;
  r.Config.Wpm = wpm;
  r.Config.Seed = 4711;
  r.Config.Qsb = true;
  r.Seconds = 600;
  r.Report = pileup::CheckLog(log);
  return r;
}

class PileupHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store_.Open(dir_.path() + "/h.db").ok()); }
  testing::TempDir dir_;
  HistoryStore store_;
};

TEST_F(PileupHistoryTest, ARunComesBackWithItsCheckedLog) {
  const PileupRunRecord run =
      MakeRun(pileup::RunMode::Competition, 28,
              {Qso(10, "DL1ABC", "5NN 123", "DL1ABC", 123), Qso(20, "DL1ABD", "7", "DL1ABC", 7)});
  int64_t id = 0;
  ASSERT_TRUE(store_.RecordPileupRun(run, &id).ok());
  PileupRunRecord back;
  bool found = false;
  ASSERT_TRUE(store_.PileupRun(id, &back, &found).ok());
  ASSERT_TRUE(found);
  EXPECT_EQ(back.Config.Mode, pileup::RunMode::Competition);
  EXPECT_EQ(back.Config.Seed, 4711u);
  EXPECT_TRUE(back.Config.Qsb);
  EXPECT_EQ(back.Report.Score, 1);
  ASSERT_EQ(back.Report.Qsos.size(), 2u);
  EXPECT_EQ(back.Report.Qsos[1].Qso.Call, "DL1ABD");
  EXPECT_EQ(back.Report.Qsos[1].Qso.Time, 20 * pileup::kTicksPerSecond);
  EXPECT_EQ(back.Report.Qsos[1].Result, pileup::Verdict::BustedCall);
  EXPECT_EQ(back.Report.Qsos[1].Qso.TrueCall, "DL1ABC");
  ASSERT_TRUE(store_.PileupRun(id + 1, &back, &found).ok());
  EXPECT_FALSE(found);
}

TEST_F(PileupHistoryTest, BestScorePerModeAndSpeed) {
  const auto one = std::vector{Qso(1, "DL1A", "1", "DL1A", 1)};
  const auto two = std::vector{Qso(1, "DL1A", "1", "DL1A", 1), Qso(2, "G4B", "2", "G4B", 2)};
  ASSERT_TRUE(store_.RecordPileupRun(MakeRun(pileup::RunMode::PileUp, 25, one)).ok());
  ASSERT_TRUE(store_.RecordPileupRun(MakeRun(pileup::RunMode::PileUp, 25, two)).ok());
  ASSERT_TRUE(store_.RecordPileupRun(MakeRun(pileup::RunMode::PileUp, 30, one)).ok());
  ASSERT_TRUE(store_.RecordPileupRun(MakeRun(pileup::RunMode::Competition, 25, one)).ok());
  std::vector<PileupBest> best;
  ASSERT_TRUE(store_.PileupBestScores(&best).ok());
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].Mode, pileup::RunMode::Competition);
  EXPECT_EQ(best[1].Mode, pileup::RunMode::PileUp);
  EXPECT_EQ(best[1].Wpm, 25);
  EXPECT_EQ(best[1].Score, 4);  // 2 QSOs x 2 prefixes
  EXPECT_EQ(best[1].RunId, 2);
  EXPECT_EQ(best[2].Wpm, 30);
}

TEST_F(PileupHistoryTest, TheFormsValuesAreKept) {
  std::optional<pileup::RunConfig> form;
  ASSERT_TRUE(store_.LoadPileupForm(&form).ok());
  EXPECT_FALSE(form);
  pileup::RunConfig c;
  c.MyCall = "DL9XYZ";
  c.Mode = pileup::RunMode::SingleCalls;
  c.Activity = 7;
  c.BandwidthHz = 300;
  c.Lids = true;
  ASSERT_TRUE(store_.SavePileupForm(c).ok());
  c.Activity = 8;
  ASSERT_TRUE(store_.SavePileupForm(c).ok());
  ASSERT_TRUE(store_.LoadPileupForm(&form).ok());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->MyCall, "DL9XYZ");
  EXPECT_EQ(form->Mode, pileup::RunMode::SingleCalls);
  EXPECT_EQ(form->Activity, 8);
  EXPECT_EQ(form->BandwidthHz, 300);
  EXPECT_TRUE(form->Lids);
}

}  // namespace
}  // namespace kivo::history
