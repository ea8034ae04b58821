#include "pileup/simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pileup/log_check.h"
#include "pileup/send_time.h"

namespace kivo::pileup {
namespace {

constexpr Ticks kStep = Milliseconds(20);

RunConfig SingleCalls(uint64_t seed = 7) {
  RunConfig c;
  c.MyCall = "K1ABC";
  c.Mode = RunMode::SingleCalls;
  c.Seed = seed;
  c.Wpm = 25;
  return c;
}

// Drives the band as an operator does: sends from the two fields and hears
// what the callers send, in small steps of time.
class Operator {
 public:
  explicit Operator(const RunConfig& config) : sim(config) {}

  void Send(Message m) { sim.Send(m, fields, sim.now()); }
  Message Enter() {
    const Message m = sim.EnterMessage(fields);
    Send(m);
    return m;
  }
  // The next transmission a caller starts, within `limit`.
  std::optional<Transmission> Hear(Ticks limit = 60 * kTicksPerSecond) {
    const Ticks end = sim.now() + limit;
    while (sim.now() < end) {
      if (!queue_.empty()) break;
      sim.AdvanceTo(sim.now() + kStep);
      Collect();
    }
    if (queue_.empty()) return std::nullopt;
    Transmission tx = queue_.front();
    queue_.erase(queue_.begin());
    return tx;
  }
  void Wait(Ticks t) {
    sim.AdvanceTo(sim.now() + t);
    Collect();
    queue_.clear();
  }
  // Runs to the end of whatever is on the air, then forgets what was heard.
  void Settle() {
    while (sim.Sending(sim.now())) sim.AdvanceTo(sim.now() + kStep);
    Collect();
    queue_.clear();
  }
  std::vector<Departure> departures;
  std::vector<Transmission> all;

  Simulator sim;
  Fields fields;

 private:
  void Collect() {
    for (const BandEvent& e : sim.TakeEvents()) {
      if (e.What != BandEvent::Kind::Start) continue;
      all.push_back(e.Tx);
      if (e.Tx.Station != kYou) queue_.push_back(e.Tx);
    }
    for (const Departure& d : sim.TakeDepartures()) departures.push_back(d);
  }
  std::vector<Transmission> queue_;
};

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

// CQ, hear the caller, send him your exchange: returns his call.
std::string CqAndPick(Operator& op) {
  op.fields = {};
  EXPECT_EQ(op.Enter(), Message::Cq);
  const auto call = op.Hear();
  EXPECT_TRUE(call.has_value());
  op.fields.Call = FirstWord(call->Text);
  return op.fields.Call;
}

struct Flow {
  const char* Name;
  std::function<void(Operator&)> Work;
  Verdict Expected;
};

class QsoFlow : public ::testing::TestWithParam<Flow> {};

TEST_P(QsoFlow, EndsInTheExpectedLogCheck) {
  Operator op(SingleCalls());
  GetParam().Work(op);
  op.Settle();
  ASSERT_EQ(op.sim.log().size(), 1u);
  const ScoreReport report = CheckLog(op.sim.log());
  EXPECT_EQ(report.Qsos[0].Result, GetParam().Expected)
      << VerdictName(report.Qsos[0].Result) << " logged " << op.sim.log()[0].Call << " "
      << op.sim.log()[0].Exchange << ", truth " << op.sim.log()[0].TrueCall << " "
      << op.sim.log()[0].TrueSerial;
}

const Flow kFlows[] = {
    {"Clean",
     [](Operator& op) {
       const std::string call = CqAndPick(op);
       EXPECT_EQ(op.Enter(), Message::Exchange);
       const auto exchange = op.Hear();
       ASSERT_TRUE(exchange);
       EXPECT_EQ(exchange->Text, "5NN " + SerialText(op.sim.Profile(exchange->Station).Serial));
       op.fields.Exchange = exchange->Text;
       EXPECT_EQ(op.Enter(), Message::TuLog);
       EXPECT_EQ(op.sim.log().back().Call, call);
     },
     Verdict::Correct},
    {"BustedCall",
     [](Operator& op) {
       const std::string call = CqAndPick(op);
       std::string wrong = call;
       wrong.back() = wrong.back() == 'X' ? 'Y' : 'X';
       op.fields.Call = wrong;
       op.Enter();
       // He corrects you with his call twice ...
       const auto correction = op.Hear();
       ASSERT_TRUE(correction);
       EXPECT_EQ(correction->Text, call + " " + call);
       // ... and, sent the wrong call again, gives up and sends his exchange.
       EXPECT_EQ(op.Enter(), Message::Exchange);
       const auto exchange = op.Hear();
       ASSERT_TRUE(exchange);
       op.fields.Exchange = exchange->Text;
       EXPECT_EQ(op.Enter(), Message::TuLog);
       EXPECT_EQ(op.sim.log().back().TrueCall, call);
     },
     Verdict::BustedCall},
    {"CorrectedCallIsNotBusted",
     [](Operator& op) {
       const std::string call = CqAndPick(op);
       op.fields.Call = call.substr(0, call.size() - 1) + (call.back() == 'X' ? 'Y' : 'X');
       op.Enter();
       ASSERT_TRUE(op.Hear());
       op.fields.Call = call;  // heard him right this time
       op.Enter();
       const auto exchange = op.Hear();
       ASSERT_TRUE(exchange);
       EXPECT_EQ(FirstWord(exchange->Text), "5NN");
       op.fields.Exchange = exchange->Text;
       op.Enter();
     },
     Verdict::Correct},
    {"WrongExchange",
     [](Operator& op) {
       CqAndPick(op);
       op.Enter();
       const auto exchange = op.Hear();
       ASSERT_TRUE(exchange);
       op.fields.Exchange = std::to_string(op.sim.Profile(exchange->Station).Serial + 100);
       op.Enter();
     },
     Verdict::WrongExchange},
    {"NobodyWithThatCall",
     [](Operator& op) {
       CqAndPick(op);
       op.fields.Call = "W9ZZZZ";
       op.Enter();
       op.Wait(Milliseconds(500));
       op.fields.Exchange = "123";
       EXPECT_EQ(op.Enter(), Message::TuLog);
     },
     Verdict::NotInLog},
    {"RepeatOnAgn",
     [](Operator& op) {
       CqAndPick(op);
       op.Enter();
       const auto first = op.Hear();
       ASSERT_TRUE(first);
       op.Settle();
       op.Send(Message::Agn);
       const auto again = op.Hear();
       ASSERT_TRUE(again);
       EXPECT_EQ(again->Text, first->Text);
       op.fields.Exchange = again->Text;
       op.Enter();
     },
     Verdict::Correct},
};

INSTANTIATE_TEST_SUITE_P(Flows, QsoFlow, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<Flow>& p) {
                           return std::string(p.param.Name);
                         });

TEST(Simulator, QsoB4SendsTheStationAway) {
  Operator op(SingleCalls());
  CqAndPick(op);
  op.Send(Message::QsoB4);
  op.Wait(30 * kTicksPerSecond);
  ASSERT_FALSE(op.departures.empty());
  const Departure gone = op.departures[0];
  EXPECT_EQ(gone.Reason, Departure::Why::QsoB4);
  bool next_caller = false;
  for (const Transmission& tx : op.all) {
    if (tx.Station == kYou) continue;
    if (tx.Station == gone.Station) {
      EXPECT_LT(tx.Start, gone.Time) << tx.Text;
    }
    next_caller = next_caller || tx.Station != gone.Station;
  }
  EXPECT_TRUE(next_caller);  // in single calls the next one comes
}

// F6 pressed with the Call field empty, as you do on hearing a station you
// have worked: he leaves, and in single calls the next one comes.
TEST(Simulator, QsoB4WithoutACallSendsAWorkedStationAway) {
  RunConfig c = SingleCalls();
  std::optional<uint64_t> seed;
  for (uint64_t s = 1; s < 2000 && !seed; ++s) {
    c.Seed = s;
    CallerDeck deck(c);
    if (!deck.At(0).Dupe && deck.At(1).Dupe) seed = s;
  }
  ASSERT_TRUE(seed) << "no seed whose second caller is a dupe";
  Operator op(c);
  const std::string first = CqAndPick(op);
  op.Enter();
  const auto exchange = op.Hear();
  ASSERT_TRUE(exchange);
  op.fields.Exchange = exchange->Text;
  EXPECT_EQ(op.Enter(), Message::TuLog);
  op.fields = {};
  const auto again = op.Hear();
  ASSERT_TRUE(again);
  ASSERT_EQ(FirstWord(again->Text), first);
  op.Settle();
  op.Send(Message::QsoB4);
  const auto next = op.Hear();
  ASSERT_TRUE(next) << "nobody called after QSO B4";
  EXPECT_NE(FirstWord(next->Text), first);
  ASSERT_EQ(op.departures.size(), 2u);
  EXPECT_EQ(op.departures[1].Reason, Departure::Why::QsoB4);
}

// The operator every run should reward, over many decks and both kinds of
// band: he copies each call and serial right, answers the first caller he
// has not worked, types the serial as the bare number, sends worked stations
// away with QSO B4 from an empty Call field and calls CQ again when the band
// stays quiet. Every QSO he logs is correct, and the band never falls silent.
TEST(Simulator, AnOperatorWhoCopiesRightLogsOnlyCorrectQsos) {
  // Quick, or slow enough before each key that the station repeats into it.
  for (const int64_t think_ms : {0, 3300})
    for (const RunMode mode : {RunMode::SingleCalls, RunMode::PileUp}) {
      for (uint64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(std::string(RunModeName(mode)) + ", seed " + std::to_string(seed) + ", " +
                     std::to_string(think_ms) + " ms before each key");
        RunConfig config = SingleCalls(seed);
        config.Mode = mode;
        config.Activity = 4;
        Operator op(config);
        std::set<std::string> worked;
        auto next_call = [&]() -> std::optional<std::string> {
          for (int cq = 0; cq < 3; ++cq) {
            for (int heard = 0; heard < 20; ++heard) {
              const auto tx = op.Hear(25 * kTicksPerSecond);
              if (!tx) break;
              const std::string call = FirstWord(tx->Text);
              if (call == "?") continue;
              if (!worked.count(call)) return call;
              op.Settle();
              op.fields = {};
              op.Send(Message::QsoB4);
            }
            op.Settle();
            op.fields = {};
            op.Enter();  // CQ
          }
          return std::nullopt;
        };
        op.Enter();  // CQ
        for (int qso = 0; qso < 4; ++qso) {
          const std::optional<std::string> call = next_call();
          ASSERT_TRUE(call) << "the band fell silent after " << qso << " QSOs";
          op.Settle();
          op.Wait(Milliseconds(think_ms));
          op.fields.Call = *call;
          EXPECT_EQ(op.Enter(), Message::Exchange);
          std::optional<Transmission> exchange;
          for (int heard = 0; heard < 10 && !exchange; ++heard) {
            const auto tx = op.Hear();
            if (!tx) break;
            if (FirstWord(tx->Text) == "5NN") exchange = tx;
          }
          ASSERT_TRUE(exchange) << *call << " never sent his exchange";
          op.Settle();
          op.Wait(Milliseconds(think_ms));
          op.fields.Exchange = exchange->Text.substr(4);
          EXPECT_EQ(op.Enter(), Message::TuLog);
          worked.insert(*call);
          op.fields = {};
        }
        op.Settle();
        const ScoreReport report = CheckLog(op.sim.log());
        EXPECT_EQ(report.Correct, 4);
        for (const CheckedQso& q : report.Qsos)
          EXPECT_EQ(q.Result, Verdict::Correct) << q.Qso.Call << " " << q.Qso.Exchange;
      }
    }
}

// Single calls bring one caller at a time, however slow the operator: one
// who takes his time before each key (long enough that the station repeats
// into it), answers late, sends a caller away while he is calling again, or
// logs while the worked station repeats his exchange. The next caller waits
// until the one before him has finished: no two callers are ever on the air
// at once.
TEST(Simulator, InSingleCallsNoTwoCallersAreOnTheAirAtOnce) {
  // Pauses before a key, in ms: from a quick operator to one slower than
  // the callers' own repeats (1.5-3.5 s calling, 3-5 s worked).
  const int64_t pauses[] = {300, 1600, 2900, 3700, 4600, 5800};
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Operator op(SingleCalls(seed));
    auto pause = [&](int k) {
      op.Wait(Milliseconds(pauses[(seed * 7 + static_cast<uint64_t>(k)) % std::size(pauses)]));
    };
    op.Enter();  // CQ
    for (int qso = 0; qso < 6; ++qso) {
      std::optional<Transmission> call = op.Hear(30 * kTicksPerSecond);
      if (!call) {
        op.fields = {};
        op.Enter();  // CQ
        call = op.Hear(30 * kTicksPerSecond);
      }
      ASSERT_TRUE(call) << "the band fell silent";
      pause(qso);
      op.fields.Call = FirstWord(call->Text);
      if (qso % 3 == 2) {
        op.Send(Message::QsoB4);  // sent away, perhaps while he calls again
        op.fields = {};
        continue;
      }
      op.Enter();  // his call and your exchange
      std::optional<Transmission> exchange;
      for (int heard = 0; heard < 6 && !exchange; ++heard) {
        const auto tx = op.Hear(20 * kTicksPerSecond);
        if (!tx) break;
        if (FirstWord(tx->Text) == "5NN") exchange = tx;
      }
      ASSERT_TRUE(exchange) << op.fields.Call << " never sent his exchange";
      pause(qso + 1);
      op.fields.Exchange = exchange->Text.substr(4);
      EXPECT_EQ(op.Enter(), Message::TuLog);  // perhaps while he repeats it
      op.fields = {};
    }
    op.Wait(20 * kTicksPerSecond);
    const Transmission* before = nullptr;
    for (const Transmission& tx : op.all) {
      if (tx.Station == kYou) continue;
      if (before) {
        EXPECT_GE(tx.Start, before->End)
            << tx.Text << " (station " << tx.Station << ") started over " << before->Text
            << " (station " << before->Station << ")";
      }
      if (!before || tx.End > before->End) before = &tx;
    }
  }
}

// A station asked for a repeat while he is still sending finishes first:
// over many pile-ups and an operator who keeps sending short messages ("?",
// AGN, a partial call) into the callers, no station's transmissions overlap.
TEST(Simulator, NobodyStartsOverHisOwnTransmission) {
  const Message quick[] = {Message::Query, Message::Agn, Message::HisCall, Message::MyCall};
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunConfig c = SingleCalls(seed);
    c.Mode = RunMode::PileUp;
    c.Activity = 6;
    Operator op(c);
    op.Enter();  // CQ
    for (int k = 0; k < 25; ++k) {
      op.Settle();
      op.Wait(Milliseconds(
          400 + static_cast<int64_t>((seed * 13 + static_cast<uint64_t>(k) * 7) % 2600)));
      const Message m = quick[(seed + static_cast<uint64_t>(k)) % std::size(quick)];
      op.fields = {};
      if (m == Message::HisCall) op.fields.Call = "?";
      op.Send(m);
    }
    op.Wait(20 * kTicksPerSecond);
    std::map<int, const Transmission*> last;
    for (const Transmission& tx : op.all) {
      if (tx.Station == kYou) continue;
      if (const auto it = last.find(tx.Station); it != last.end()) {
        EXPECT_GE(tx.Start, it->second->End)
            << tx.Text << " started over his own " << it->second->Text;
      }
      last[tx.Station] = &tx;
    }
  }
}

TEST(Simulator, UnansweredCallerSendsSlowerThenGivesUp) {
  Operator op(SingleCalls());
  op.Enter();
  op.Wait(3 * 60 * kTicksPerSecond);
  ASSERT_EQ(op.departures.size(), 1u);
  EXPECT_EQ(op.departures[0].Reason, Departure::Why::GaveUp);
  const CallerProfile& p = op.sim.Profile(op.departures[0].Station);
  std::vector<double> speeds;
  for (const Transmission& tx : op.all)
    if (tx.Station != kYou) speeds.push_back(tx.Wpm);
  ASSERT_EQ(static_cast<int>(speeds.size()), p.Patience);
  ASSERT_LT(p.SlowWpm, p.Wpm);
  for (int i = 0; i < p.Patience; ++i)
    EXPECT_EQ(speeds[static_cast<size_t>(i)], i < p.QrsAfter ? p.Wpm : p.SlowWpm) << i;
}

TEST(Simulator, NobodyStartsWhileYouSend) {
  RunConfig c = SingleCalls();
  c.Mode = RunMode::PileUp;
  c.Activity = 9;
  Operator op(c);
  op.Enter();
  op.Wait(20 * kTicksPerSecond);
  for (int i = 0; i < 5; ++i) {
    op.Send(Message::MyCall);
    op.Wait(3 * kTicksPerSecond);
  }
  std::vector<Transmission> mine;
  for (const Transmission& tx : op.all)
    if (tx.Station == kYou) mine.push_back(tx);
  for (const Transmission& tx : op.all) {
    if (tx.Station == kYou) continue;
    for (const Transmission& me : mine)
      EXPECT_FALSE(tx.Start >= me.Start && tx.Start < me.End) << tx.Text << " during " << me.Text;
  }
}

TEST(Simulator, PartialCallBringsBackOnlyTheCallersItMatches) {
  RunConfig c = SingleCalls(3);
  c.Mode = RunMode::PileUp;
  c.Activity = 9;
  for (uint64_t seed = 1; seed < 40; ++seed) {
    c.Seed = seed;
    Operator op(c);
    op.Enter();
    op.Settle();
    op.Wait(Milliseconds(2500));
    std::map<int, std::string> calling;
    for (const Transmission& tx : op.all)
      if (tx.Station != kYou) calling[tx.Station] = FirstWord(tx.Text);
    if (calling.size() < 4) continue;
    // A fragment that some, but not all, of the callers share.
    for (const auto& [station, call] : calling) {
      const std::string fragment = call.substr(0, 1) + "?";
      std::set<std::string> expected;
      for (const auto& [s, other] : calling)
        if (other.starts_with(call.substr(0, 1))) expected.insert(other);
      if (expected.size() == calling.size()) continue;
      op.Settle();
      op.fields.Call = fragment;
      EXPECT_EQ(op.Enter(), Message::HisCall);
      const size_t before = op.all.size();
      op.Wait(Milliseconds(1500) + SendTicks(fragment, c.Wpm));
      std::set<std::string> answered;
      for (size_t i = before; i < op.all.size(); ++i)
        if (op.all[i].Station != kYou) answered.insert(FirstWord(op.all[i].Text));
      EXPECT_EQ(answered, expected) << fragment;
      return;
    }
  }
  FAIL() << "no seed gave a pileup with a shared first letter";
}

// The LID of each kind as the first caller of some seed.
std::optional<RunConfig> WithLid(LidKind kind) {
  RunConfig c = SingleCalls();
  c.Lids = true;
  for (uint64_t seed = 1; seed < 500; ++seed) {
    c.Seed = seed;
    CallerDeck deck(c);
    if (deck.At(0).Lid == kind && !deck.At(0).Dupe) return c;
  }
  return std::nullopt;
}

TEST(Simulator, LidSendsHisCallTwice) {
  const auto config = WithLid(LidKind::CallTwice);
  ASSERT_TRUE(config);
  std::optional<Operator> op;
  op.emplace(*config);
  op->Enter();
  const auto call = op->Hear();
  ASSERT_TRUE(call);
  const std::string c = op->sim.Profile(call->Station).Call;
  EXPECT_EQ(call->Text, c + " " + c);
}

TEST(Simulator, LidSendsHisExchangeTooEarly) {
  const auto config = WithLid(LidKind::EarlyExchange);
  ASSERT_TRUE(config);
  std::optional<Operator> op;
  op.emplace(*config);
  op->Enter();
  const auto call = op->Hear();
  ASSERT_TRUE(call);
  const CallerProfile& p = op->sim.Profile(call->Station);
  EXPECT_EQ(call->Text, p.Call + " 5NN " + SerialText(p.Serial));
}

TEST(Simulator, LidSendsAWrongSerialAndTheRightOneWhenAsked) {
  const auto config = WithLid(LidKind::WrongSerial);
  ASSERT_TRUE(config);
  std::optional<Operator> op;
  op.emplace(*config);
  CqAndPick(*op);
  op->Enter();
  const auto first = op->Hear();
  ASSERT_TRUE(first);
  const int truth = op->sim.Profile(first->Station).Serial;
  EXPECT_NE(ExchangeSerial(first->Text), truth);
  op->Settle();
  op->Send(Message::Query);
  const auto again = op->Hear();
  ASSERT_TRUE(again);
  EXPECT_EQ(ExchangeSerial(again->Text), truth);
}

// The transmissions of a run, as text, for comparing two runs.
std::vector<std::string> Script(const RunConfig& c, Ticks cq_at) {
  Operator op(c);
  op.Wait(cq_at);
  op.Enter();
  std::vector<std::string> out;
  for (int round = 0; round < 20 && out.size() < 6; ++round) {
    const auto call = op.Hear(10 * kTicksPerSecond);
    if (!call) {
      op.fields = {};
      op.Enter();  // nobody calls: CQ again
      continue;
    }
    op.fields.Call = FirstWord(call->Text);
    op.Settle();
    op.Enter();
    const auto exchange = op.Hear();
    if (!exchange) break;
    op.Settle();
    op.fields.Exchange = exchange->Text;
    op.Enter();
    out.push_back(op.fields.Call);
    op.fields = {};
    op.Settle();
  }
  return out;
}

TEST(Simulator, SameSeedAndConditionsGiveTheSameCallersInTheSameOrder) {
  RunConfig c = SingleCalls(1234);
  c.Mode = RunMode::Competition;
  c.Activity = 1;
  const auto first = Script(c, 0);
  EXPECT_GE(first.size(), 3u);
  EXPECT_EQ(Script(c, 0), first);
  // Another user, who starts later, meets the same stations in the same order.
  CallerDeck a(c), b(c);
  for (size_t i = 0; i < 50; ++i) EXPECT_EQ(a.At(i).Call, b.At(i).Call);
  RunConfig other = c;
  other.Seed = 1235;
  CallerDeck d(other);
  int same = 0;
  for (size_t i = 0; i < 50; ++i) same += a.At(i).Call == d.At(i).Call;
  EXPECT_LT(same, 5);
}

TEST(Simulator, CallersKeepToTheirBandAndSpeed) {
  RunConfig c = SingleCalls();
  c.BandwidthHz = 300;
  c.Wpm = 30;
  CallerDeck deck(c);
  std::set<std::string> calls;
  for (size_t i = 0; i < 200; ++i) {
    const CallerProfile& p = deck.At(i);
    EXPECT_LE(std::abs(p.PitchOffsetHz), 150);
    EXPECT_LE(std::abs(p.Wpm - 30), 4);
    EXPECT_GE(p.QrsAfter, 2);
    EXPECT_LE(p.QrsAfter, 3);
    EXPECT_EQ(p.Lid, LidKind::None);
    calls.insert(p.Call);
  }
  EXPECT_GT(calls.size(), 190u);
}

TEST(Simulator, NeverTwoActiveCallersWithOneCall) {
  RunConfig c = SingleCalls(5);
  c.Mode = RunMode::PileUp;
  c.Activity = 9;
  Operator op(c);
  for (int round = 0; round < 40; ++round) {
    op.fields = {};
    op.Enter();
    op.Wait(Milliseconds(1200));
    std::map<std::string, std::set<int>> stations;
    for (const Transmission& tx : op.all)
      if (tx.Station != kYou && tx.Start > op.sim.now() - Milliseconds(1200))
        stations[FirstWord(tx.Text)].insert(tx.Station);
    for (const auto& [call, who] : stations) EXPECT_EQ(who.size(), 1u) << call;
  }
}

}  // namespace
}  // namespace kivo::pileup
