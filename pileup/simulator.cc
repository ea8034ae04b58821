#include "pileup/simulator.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "pileup/call_match.h"
#include "pileup/send_time.h"

namespace kivo::pileup {
namespace {

// The band's own random stream, apart from the caller deck's, so the callers
// come in the same order whatever you send and whenever you send it.
uint64_t BandSeed(uint64_t seed) { return (seed + 0x2545F4914F6CDD1Dull) * 0xBF58476D1CE4E5B9ull; }

constexpr int kIdleRepeatsBeforeLeaving = 3;

}  // namespace

Simulator::Simulator(const RunConfig& config, DurationFn duration)
    : config_(ClampedConfig(config)),
      duration_(std::move(duration)),
      deck_(config_),
      band_(BandSeed(config_.Seed)) {}

Ticks Simulator::EndTime() const {
  return config_.Mode == RunMode::Competition ? config_.Minutes * 60 * kTicksPerSecond : 0;
}

Ticks Simulator::Duration(const std::string& text, double wpm) const {
  return duration_ ? duration_(text, wpm) : SendTicks(text, wpm);
}

Ticks Simulator::Delay(int64_t min_ms, int64_t max_ms) {
  return Milliseconds(band_.Between(min_ms, max_ms));
}

void Simulator::Emit(BandEvent::Kind kind, const Transmission& tx) {
  events_.push_back(BandEvent{kind, tx});
}

std::vector<BandEvent> Simulator::TakeEvents() { return std::exchange(events_, {}); }

std::vector<Departure> Simulator::TakeDepartures() { return std::exchange(departures_, {}); }

Message Simulator::EnterMessage(const Fields& fields) const {
  return NextEnterMessage(fields, exchange_sent_to_);
}

bool Simulator::Sending(Ticks now) const { return you_ && you_->Tx.End > now; }

Transmission Simulator::Send(Message message, const Fields& fields, Ticks now) {
  AdvanceTo(now);
  if (you_) {
    you_->Tx.End = now_;
    Emit(BandEvent::Kind::Cut, you_->Tx);
    you_.reset();
  }
  // Nobody starts while you send; they answer what they hear at its end.
  for (Caller& c : active_) c.Next.reset();

  Transmission tx;
  tx.Id = next_id_++;
  tx.Station = kYou;
  tx.Text = MessageText(message, config_.MyCall, fields, NextSerial());
  tx.Start = now_;
  tx.End = now_ + Duration(tx.Text, config_.Wpm);
  tx.Wpm = config_.Wpm;

  if (message == Message::Exchange) exchange_sent_to_ = fields.Call;
  if (message == Message::TuLog) {
    LoggedQso q;
    q.Time = now_;
    q.Call = fields.Call;
    q.Exchange = fields.Exchange;
    q.SentSerial = NextSerial();
    if (target_ != kYou) {
      const CallerProfile& p = Profile(target_);
      q.Station = target_;
      q.TrueCall = p.Call;
      q.TrueSerial = p.Serial;
      q.InHisLog = target_got_exchange_;
    }
    log_.push_back(std::move(q));
    exchange_sent_to_.clear();
    target_ = kYou;
    target_got_exchange_ = false;
  }
  you_ = YourTx{tx, message, fields};
  Emit(BandEvent::Kind::Start, tx);
  return tx;
}

bool Simulator::Stop(Ticks now) {
  AdvanceTo(now);
  if (!you_) return false;
  you_->Tx.End = now_;
  Emit(BandEvent::Kind::Cut, you_->Tx);
  you_.reset();
  // What was cut was not heard: the callers go on as if you had been quiet.
  const int current = FindCurrent();
  if (current >= 0) {
    Caller& c = active_[static_cast<size_t>(current)];
    if (!c.Next && c.Last) c.Next = Pending{*c.Last, now_ + Delay(1500, 3000), true};
  } else {
    Qrz(600, 1500);
  }
  return true;
}

void Simulator::AdvanceTo(Ticks t) {
  constexpr Ticks kNever = std::numeric_limits<Ticks>::max();
  for (;;) {
    // The earliest due event; at one moment your end first, then the
    // callers' ends, then their starts, each in the order they came.
    using Due = std::tuple<Ticks, int, size_t>;
    Due best{kNever, 0, 0};
    if (you_ && you_->Tx.End <= t) best = Due{you_->Tx.End, 0, 0};
    for (size_t i = 0; i < active_.size(); ++i) {
      const Caller& c = active_[i];
      if (c.TxEnd && *c.TxEnd <= t) best = std::min(best, Due{*c.TxEnd, 1, i});
      if (c.Next && c.Next->Start <= t) best = std::min(best, Due{c.Next->Start, 2, i});
    }
    const auto [when, kind, index] = best;
    if (when == kNever) break;
    now_ = std::max(now_, when);
    if (kind == 0) {
      const YourTx heard = std::move(*you_);
      you_.reset();
      React(heard.What, heard.Heard);
    } else if (kind == 1) {
      EndCallerTx(index);
    } else {
      StartPending(index);
    }
  }
  now_ = std::max(now_, t);
}

int Simulator::FindCurrent() const {
  for (size_t i = 0; i < active_.size(); ++i)
    if (active_[i].Now != State::Calling) return static_cast<int>(i);
  return -1;
}

Simulator::Caller* Simulator::ByStation(int station) {
  for (Caller& c : active_)
    if (c.Station == station) return &c;
  return nullptr;
}

std::string Simulator::TextOf(const Caller& c, Say say) {
  const CallerProfile& p = Profile(c.Station);
  switch (say) {
    case Say::Call:
      if (p.Lid == LidKind::CallTwice) return p.Call + " " + p.Call;
      if (p.Lid == LidKind::EarlyExchange && c.CallsSent == 0)
        return p.Call + " 5NN " + SerialText(p.Serial);
      return p.Call;
    case Say::Exchange: {
      int serial = p.Serial;
      if (p.Lid == LidKind::WrongSerial && !c.SentExchange)
        serial = serial % 10 == 9 ? serial - 1 : serial + 1;
      return "5NN " + SerialText(serial);
    }
    case Say::Correction:
      return p.Call + " " + p.Call;
    case Say::Confirm:
      return p.Call;
    case Say::Query:
      return "?";
  }
  return p.Call;
}

void Simulator::StartPending(size_t i) {
  Caller& c = active_[i];
  const Pending next = *c.Next;
  c.Next.reset();
  if (you_) return;  // you started meanwhile: he answers what he hears
  const CallerProfile& p = Profile(c.Station);
  if (next.What == Say::Call && c.Now == State::Calling && c.CallsSent >= p.Patience) {
    Leave(i, Departure::Why::GaveUp);
    return;
  }
  if (next.Idle && c.IdleRepeats >= kIdleRepeatsBeforeLeaving) {
    Leave(i, Departure::Why::GaveUp);
    return;
  }
  // Nobody starts over his own transmission (asked to repeat while still
  // sending, he finishes first), nor in single calls over anyone's: the
  // station before him may still be repeating into your TU or QSO B4. A
  // transmission ends after its closing word gap; with the pause after it
  // the receiver's gain is well back up (it needs about 0.4 s after a strong
  // signal) when a weak caller follows a strong one.
  Ticks busy_until = c.TxEnd.value_or(0);
  if (config_.Mode == RunMode::SingleCalls) busy_until = std::max(busy_until, callers_end_);
  if (busy_until > now_) {
    c.Next = Pending{next.What, busy_until + Delay(400, 1000), next.Idle};
    return;
  }
  if (next.Idle) ++c.IdleRepeats;
  Transmission tx;
  tx.Id = next_id_++;
  tx.Station = c.Station;
  tx.Text = TextOf(c, next.What);
  tx.Wpm = c.CallsSent >= p.QrsAfter ? p.SlowWpm : p.Wpm;
  tx.Start = now_;
  tx.End = now_ + Duration(tx.Text, tx.Wpm);
  tx.PitchOffsetHz = p.PitchOffsetHz;
  tx.StrengthDb = p.StrengthDb;
  if (next.What == Say::Call) ++c.CallsSent;
  if (next.What == Say::Exchange) c.SentExchange = true;
  if (next.What != Say::Query && next.What != Say::Confirm) c.Last = next.What;
  c.TxEnd = tx.End;
  callers_end_ = std::max(callers_end_, tx.End);
  Emit(BandEvent::Kind::Start, tx);
}

void Simulator::EndCallerTx(size_t i) {
  Caller& c = active_[i];
  c.TxEnd.reset();
  if (you_ || c.Next) return;
  if (c.Now == State::Calling) {
    // Unanswered: he calls again, unless you are working someone else.
    if (FindCurrent() < 0) c.Next = Pending{Say::Call, now_ + Delay(1500, 3500), false};
  } else if (c.Last) {
    c.Next = Pending{*c.Last, now_ + Delay(3000, 5000), true};
  }
}

void Simulator::Leave(size_t i, Departure::Why why) {
  departures_.push_back(Departure{active_[i].Station, why, now_});
  active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Simulator::AddCaller() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const size_t index = next_deck_++;
    int station = static_cast<int>(index);
    if (deck_.At(index).Dupe && !worked_.empty()) {
      // A station you have already worked calls again (each one once).
      const int again = worked_[index % worked_.size()];
      if (std::find(duped_.begin(), duped_.end(), again) == duped_.end()) {
        station = again;
        duped_.push_back(again);
      }
    }
    const std::string& call = Profile(station).Call;
    bool taken = false;
    for (const Caller& c : active_) taken = taken || Profile(c.Station).Call == call;
    if (taken) continue;
    Caller c;
    c.Station = station;
    active_.push_back(c);
    return true;
  }
  return false;
}

void Simulator::Arrive(bool after_cq) {
  if (config_.Mode == RunMode::SingleCalls) {
    if (active_.empty()) AddCaller();
    return;
  }
  const int a = config_.Activity;
  if (after_cq) {
    const int target = static_cast<int>(band_.Between(std::max(1, a - 1), a + 1));
    while (PileupSize() < target && AddCaller()) {
    }
    return;
  }
  const int arrivals = static_cast<int>(band_.Below(static_cast<uint64_t>((a + 1) / 2 + 1)));
  for (int k = 0; k < arrivals && PileupSize() < a + 2; ++k) AddCaller();
}

void Simulator::Qrz(Ticks earliest_ms, Ticks latest_ms) {
  for (Caller& c : active_)
    if (c.Now == State::Calling && !c.Next)
      c.Next = Pending{Say::Call, now_ + Delay(earliest_ms, latest_ms), false};
}

void Simulator::React(Message message, const Fields& heard) {
  const int current = FindCurrent();
  auto drop_current = [&] {
    if (current >= 0) active_[static_cast<size_t>(current)].Now = State::Calling;
  };
  auto nobody = [&] {
    // Nobody has that call: silence, now and then a "?"; then they call.
    Qrz(900, 2200);
    if (!active_.empty() && band_.Chance(1, 3)) {
      Caller& asker = active_[band_.Below(active_.size())];
      if (asker.Now == State::Calling) asker.Next = Pending{Say::Query, now_ + Delay(200, 500)};
    }
  };
  auto find = [&](auto&& matches) -> int {
    for (size_t i = 0; i < active_.size(); ++i)
      if (matches(Profile(active_[i].Station).Call)) return static_cast<int>(i);
    return -1;
  };

  switch (message) {
    case Message::Cq:
      drop_current();
      target_ = kYou;
      target_got_exchange_ = false;
      Arrive(true);
      Qrz(100, 1200);
      return;
    case Message::MyCall:
      drop_current();
      Qrz(100, 1000);
      return;
    case Message::Tu:
    case Message::TuLog:
      if (current >= 0) {
        Caller& c = active_[static_cast<size_t>(current)];
        if (c.GotExchange) {
          worked_.push_back(c.Station);
          Leave(static_cast<size_t>(current), Departure::Why::Worked);
        } else {
          c.Now = State::Calling;
        }
      }
      Arrive(false);
      Qrz(100, 1200);
      return;
    case Message::Exchange: {
      const int exact = find([&](const std::string& call) { return call == heard.Call; });
      const int near = exact >= 0 ? -1 : find([&](const std::string& call) {
        return OneLetterOff(heard.Call, call);
      });
      const int picked = exact >= 0 ? exact : near;
      if (current >= 0 && current != picked) drop_current();
      if (picked < 0) {
        nobody();
        return;
      }
      Caller& c = active_[static_cast<size_t>(picked)];
      c.GotExchange = true;
      c.IdleRepeats = 0;
      target_ = c.Station;
      target_got_exchange_ = true;
      if (exact >= 0) {
        c.Now = State::Picked;
        c.Next = Pending{Say::Exchange, now_ + Delay(250, 600)};
      } else {
        // A second wrong call: he gives up correcting you and sends his
        // exchange; the QSO then goes into your log with a busted call.
        c.Now = State::Corrected;
        c.Next =
            Pending{c.Corrections > 0 ? Say::Exchange : Say::Correction, now_ + Delay(250, 600)};
        ++c.Corrections;
      }
      return;
    }
    case Message::HisCall: {
      if (heard.Call.find('?') != std::string::npos) {
        bool any = false;
        for (Caller& c : active_) {
          if (c.Now != State::Calling || !PartialMatch(heard.Call, Profile(c.Station).Call))
            continue;
          c.Next = Pending{Say::Confirm, now_ + Delay(150, 900)};
          any = true;
        }
        if (!any) Qrz(1500, 3000);
        return;
      }
      const int exact = find([&](const std::string& call) { return call == heard.Call; });
      if (exact >= 0) {
        active_[static_cast<size_t>(exact)].Next = Pending{Say::Confirm, now_ + Delay(200, 600)};
        return;
      }
      const int near =
          find([&](const std::string& call) { return OneLetterOff(heard.Call, call); });
      if (near >= 0) {
        active_[static_cast<size_t>(near)].Next = Pending{Say::Correction, now_ + Delay(200, 600)};
        return;
      }
      nobody();
      return;
    }
    case Message::QsoB4: {
      const int gone = current >= 0
                           ? current
                           : find([&](const std::string& call) { return call == heard.Call; });
      if (gone >= 0) {
        Leave(static_cast<size_t>(gone), Departure::Why::QsoB4);
      } else if (heard.Call.empty()) {
        // "QSO B4" without a call: the callers you have worked before know
        // it is meant for them.
        for (size_t i = active_.size(); i-- > 0;) {
          const int station = active_[i].Station;
          if (std::find(worked_.begin(), worked_.end(), station) != worked_.end())
            Leave(i, Departure::Why::QsoB4);
        }
      }
      target_ = kYou;
      target_got_exchange_ = false;
      Arrive(false);
      Qrz(100, 1200);
      return;
    }
    case Message::Query:
    case Message::Agn:
      if (current >= 0) {
        Caller& c = active_[static_cast<size_t>(current)];
        const Say again = c.Last.value_or(c.Now == State::Picked ? Say::Exchange : Say::Correction);
        c.Next = Pending{again, now_ + Delay(250, 600)};
      } else {
        for (Caller& c : active_)
          if (!c.Next) c.Next = Pending{Say::Call, now_ + Delay(100, 1000)};
      }
      return;
  }
}

}  // namespace kivo::pileup
