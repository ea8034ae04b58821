#include <gtest/gtest.h>

#include "app/training/pileup_keys.h"
#include "app/training/pileup_result_text.h"

namespace kivo::app {
namespace {

using K = PileupAction::Kind;
using pileup::Message;
using ui::Key;
using ui::KeyEvent;

TEST(PileupKeys, TheContestLoggersKeys) {
  struct Case {
    KeyEvent Event;
    K What;
    Message Msg;
  };
  const Case cases[] = {
      {KeyEvent::Special(Key::kEnter), K::Enter, Message::Cq},
      {KeyEvent::Special(Key::kF3), K::Send, Message::Tu},
      {KeyEvent::Special(Key::kF4), K::Send, Message::MyCall},
      {KeyEvent::Special(Key::kF5), K::Send, Message::HisCall},
      {KeyEvent::Special(Key::kF6), K::Send, Message::QsoB4},
      {KeyEvent::Special(Key::kF7), K::Send, Message::Query},
      {KeyEvent::Special(Key::kF8), K::Send, Message::Agn},
      {KeyEvent::Special(Key::kTab), K::NextField, Message::Cq},
      {KeyEvent::Special(Key::kBacktab), K::NextField, Message::Cq},
      {KeyEvent::OfRune(U' '), K::NextField, Message::Cq},
      {KeyEvent::Special(Key::kUp), K::RitUp, Message::Cq},
      {KeyEvent::Special(Key::kDown), K::RitDown, Message::Cq},
      {KeyEvent::Special(Key::kEscape), K::Escape, Message::Cq},
      {KeyEvent::Special(Key::kF1), K::Help, Message::Cq},
      {KeyEvent::Special(Key::kF2), K::Training, Message::Cq},
  };
  for (const Case& c : cases) {
    const auto a = PileupActionOf(c.Event);
    ASSERT_TRUE(a) << static_cast<int>(c.Event.Key);
    EXPECT_EQ(a->What, c.What) << static_cast<int>(c.Event.Key);
    if (c.What == K::Send) {
      EXPECT_EQ(a->Msg, c.Msg);
    }
  }
  EXPECT_FALSE(PileupActionOf(KeyEvent::OfRune(U'd')));
  EXPECT_FALSE(PileupActionOf(KeyEvent::Special(Key::kBackspace)));
}

TEST(PileupKeys, WhatTheFieldsTake) {
  for (char32_t c : {U'A', U'z', U'0', U'/', U'?'}) EXPECT_TRUE(CallCharacter(c)) << char(c);
  for (char32_t c : {U' ', U'[', U'-', U'\u00e4'}) EXPECT_FALSE(CallCharacter(c)) << int(c);
  EXPECT_TRUE(ExchangeCharacter(U'5'));
  EXPECT_TRUE(ExchangeCharacter(U'N'));
  for (char32_t c : {U' ', U'?', U'/', U'['}) EXPECT_FALSE(ExchangeCharacter(c)) << char(c);
}

TEST(PileupResultText, ScoreSeedAndEachQsosCheck) {
  pileup::RunConfig c;
  c.MyCall = "K1ABC";
  c.Mode = pileup::RunMode::Competition;
  c.Minutes = 10;
  c.Seed = 4711;
  c.Wpm = 28;
  c.Qrn = c.Lids = true;
  pileup::LoggedQso ok;
  ok.Time = 65 * pileup::kTicksPerSecond;
  ok.Call = ok.TrueCall = "DL1ABC";
  ok.Exchange = "123";
  ok.TrueSerial = 123;
  ok.Station = 0;
  ok.InHisLog = true;
  pileup::LoggedQso busted = ok;
  busted.Call = "DL1ABD";
  pileup::LoggedQso nil;
  nil.Call = "W9ZZZ";
  nil.Exchange = "1";
  const std::string text =
      PileupResultText(c, pileup::CheckLog({ok, busted, nil}), 600 * pileup::kTicksPerSecond);
  EXPECT_EQ(text,
            "[yellow::b]Score: 1 (1 QSO x 1 prefix)[white::-]\n"
            "Logged: 3  correct: 1  busted call: 1  wrong exchange: 0  not in his log: 1  dupes: "
            "0\n\n"
            "K1ABC: Competition, 10 minutes, seed 4711; 28 wpm, activity 3, 500 Hz, QRN, LIDs\n"
            "Time: 10:00   Rate: 18 QSOs/hour\n\n"
            "  #  Time   Call          Exch   Check\n"
            "  1  01:05  DL1ABC        123    [#00FF00]correct (DL1)[white]\n"
            "  2  01:05  DL1ABD        123    [red]busted call: DL1ABC[white]\n"
            "  3  00:00  W9ZZZ         1      [red]not in his log[white]\n"
            "\nPrefixes: DL1\n");
  EXPECT_EQ(RunClock(3725 * pileup::kTicksPerSecond), "1:02:05");
}

}  // namespace
}  // namespace kivo::app
