#include "pileup/call_match.h"

#include <gtest/gtest.h>

#include "pileup/messages.h"
#include "pileup/run_config.h"
#include "pileup/send_time.h"

namespace kivo::pileup {
namespace {

TEST(CallMatch, PartialCalls) {
  struct Case {
    const char* Sent;
    const char* Call;
    bool Matches;
  };
  const Case cases[] = {
      {"DL?", "DL1ABC", true},     {"DL?", "OK1DL", false},     {"?ABC", "DL1ABC", true},
      {"?ABC", "DL1ABD", false},   {"DL?BC", "DL1ABC", true},   {"DL?BC", "DL1ABD", false},
      {"?1A?", "DL1ABC", true},    {"?", "DL1ABC", false},      {"DL1ABC", "DL1ABC", false},
      {"DL1ABC?", "DL1ABC", true}, {"DL1?ABC", "DL1ABC", true}, {"ABC?", "ABC", true},
  };
  for (const Case& c : cases) EXPECT_EQ(PartialMatch(c.Sent, c.Call), c.Matches) << c.Sent;
}

TEST(CallMatch, OneLetterOff) {
  EXPECT_TRUE(OneLetterOff("DL1ABD", "DL1ABC"));
  EXPECT_FALSE(OneLetterOff("DL1ABC", "DL1ABC"));
  EXPECT_FALSE(OneLetterOff("DL1AXX", "DL1ABC"));
  EXPECT_FALSE(OneLetterOff("DL1AB", "DL1ABC"));
}

TEST(Messages, Texts) {
  const Fields f{"DL1ABC", "123"};
  EXPECT_EQ(MessageText(Message::Cq, "K1ABC", f, 1), "CQ K1ABC TEST");
  EXPECT_EQ(MessageText(Message::Exchange, "K1ABC", f, 7), "DL1ABC 5NN 007");
  EXPECT_EQ(MessageText(Message::TuLog, "K1ABC", f, 7), "TU K1ABC");
  EXPECT_EQ(MessageText(Message::Tu, "K1ABC", f, 7), "TU");
  EXPECT_EQ(MessageText(Message::MyCall, "K1ABC", f, 7), "K1ABC");
  EXPECT_EQ(MessageText(Message::HisCall, "K1ABC", f, 7), "DL1ABC");
  EXPECT_EQ(MessageText(Message::QsoB4, "K1ABC", f, 7), "QSO B4");
  EXPECT_EQ(MessageText(Message::Query, "K1ABC", f, 7), "?");
  EXPECT_EQ(MessageText(Message::Agn, "K1ABC", f, 7), "AGN");
  EXPECT_EQ(SerialText(1234), "1234");
  // Every character of the messages sounds: "?" is longer than "E", and a
  // dit at 20 wpm is 60 ms (2880 samples), so "E" is a dit and a word gap.
  EXPECT_EQ(SendTicks("E", 20), 8 * 2880);
  EXPECT_GT(SendTicks("?", 20), SendTicks("E", 20));
}

TEST(RunConfig, ClampsToTheFormsBounds) {
  RunConfig c;
  c.MyCall = "dl1abc";
  c.Minutes = 1;
  c.Activity = 12;
  c.BandwidthHz = 50;
  c = ClampedConfig(c);
  EXPECT_EQ(c.MyCall, "DL1ABC");
  EXPECT_EQ(c.Minutes, 5);
  EXPECT_EQ(c.Activity, 9);
  EXPECT_EQ(c.BandwidthHz, 100);
  c.MyCall = "K1 ABC; rm";
  EXPECT_EQ(ClampedConfig(c).MyCall, "K1ABC");
  for (RunMode m : {RunMode::PileUp, RunMode::SingleCalls, RunMode::Competition})
    EXPECT_EQ(RunModeFromKey(RunModeKey(m)), m);
  EXPECT_FALSE(RunModeFromKey("x"));
}

}  // namespace
}  // namespace kivo::pileup
