// The pileup itself: the callers, what they send, how they answer what you
// send, and your log. Deterministic: the same config and the same messages
// at the same times give the same band, transmission for transmission, so
// it is tested without a device and a competition is comparable.
//
// Time is in Ticks (samples at 48 000 Hz from the start of the run) and only
// moves forward: the caller passes a time to Send, Stop and AdvanceTo that is
// never earlier than the one before. Nothing here sounds: the band renders
// the transmissions the simulator reports (TakeEvents).
//
// How the callers behave:
//   - After your CQ (and in a pileup after each QSO) callers arrive from the
//     caller deck and call, each after his own delay. Unanswered, a caller
//     calls again a few seconds after he ends; after QrsAfter unanswered
//     calls he sends slower; after Patience calls he gives up.
//   - While you send, nobody starts: what they meant to send is dropped and
//     they answer what they heard once you end. A message cut by Stop is
//     not heard. Nobody starts over his own transmission, and in single
//     calls nobody starts while another caller is still on the air (the
//     station you have just worked may be repeating into your TU).
//   - Your call and exchange: the caller with that call sends his exchange;
//     with one letter wrong he sends his call twice (a second time wrong, he
//     gives up correcting and sends his exchange); nobody has it: silence,
//     now and then a "?". A partial call with "?" brings back only the
//     callers it matches. "?" and AGN bring back a repeat. TU ends the QSO.
//     QSO B4 sends the station away (with no call given: the callers you
//     have worked before).
//
// One thread at a time (the band worker, or a test).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pileup/caller_deck.h"
#include "pileup/messages.h"
#include "pileup/run_config.h"
#include "practice/random.h"

namespace kivo::pileup {

// The station of your own transmissions.
inline constexpr int kYou = -1;

struct Transmission {
  uint64_t Id = 0;     // unique within the run, in order of start
  int Station = kYou;  // index in the caller deck, or kYou
  std::string Text;
  Ticks Start = 0;
  Ticks End = 0;  // the moment the text (and its closing word gap) has been sent
  double Wpm = 0;
  int PitchOffsetHz = 0;  // from your pitch; 0 for you
  int StrengthDb = 0;     // 0 for you
};

struct BandEvent {
  enum class Kind { Start, Cut };
  Kind What = Kind::Start;
  Transmission Tx;  // for a cut, End is the moment it was cut
};

// One QSO of your log, with what the station really sent beside it.
struct LoggedQso {
  Ticks Time = 0;
  std::string Call;      // as you logged it
  std::string Exchange;  // as you typed it
  int SentSerial = 0;    // the serial you sent him
  // The truth: the station you were working when you logged (or kYou when
  // nobody), his call and serial, and whether he had your exchange.
  int Station = kYou;
  std::string TrueCall;
  int TrueSerial = 0;
  bool InHisLog = false;
};

// Why a caller left the band.
struct Departure {
  int Station = 0;
  enum class Why { Worked, GaveUp, QsoB4 } Reason = Why::GaveUp;
  Ticks Time = 0;
};

class Simulator {
 public:
  // How long `text` takes at `wpm`; SendTicks when empty.
  using DurationFn = std::function<Ticks(const std::string& text, double wpm)>;

  explicit Simulator(const RunConfig& config, DurationFn duration = {});

  const RunConfig& config() const { return config_; }

  // The message Enter sends now (NextEnterMessage with the call your last
  // exchange went to).
  Message EnterMessage(const Fields& fields) const;

  // You start sending `message` at `now`, cutting a message of yours still
  // sounding. TuLog also logs the QSO (at `now`). Returns your transmission.
  Transmission Send(Message message, const Fields& fields, Ticks now);

  // Esc: cuts your message at `now`; false when you were not sending.
  bool Stop(Ticks now);

  // True while a message of yours sounds at `now`.
  bool Sending(Ticks now) const;

  // Runs the band up to `t`: callers start, end, answer.
  void AdvanceTo(Ticks t);

  // Starts and cuts since the last call, in time order.
  std::vector<BandEvent> TakeEvents();

  // The callers who left since the last call.
  std::vector<Departure> TakeDepartures();

  const std::vector<LoggedQso>& log() const { return log_; }
  // Callers now on the band (calling or being worked).
  int PileupSize() const { return static_cast<int>(active_.size()); }
  // The serial your next exchange carries.
  int NextSerial() const { return static_cast<int>(log_.size()) + 1; }
  Ticks now() const { return now_; }
  // When a Competition ends; 0 for the open-ended modes.
  Ticks EndTime() const;

  const CallerProfile& Profile(int station) { return deck_.At(static_cast<size_t>(station)); }

 private:
  enum class State { Calling, Picked, Corrected };
  enum class Say { Call, Exchange, Correction, Confirm, Query };
  struct Pending {
    Say What = Say::Call;
    Ticks Start = 0;
    bool Idle = false;  // a repeat of his own because you have gone quiet
  };
  struct Caller {
    int Station = 0;
    State Now = State::Calling;
    int CallsSent = 0;    // calls (and repeats while worked) sent so far
    int Corrections = 0;  // times he has corrected a wrong call
    int IdleRepeats = 0;  // repeats while worked and you were quiet
    bool GotExchange = false;
    bool SentExchange = false;
    std::optional<Say> Last;
    std::optional<Pending> Next;
    std::optional<Ticks> TxEnd;  // end of his transmission on the air
  };

  void React(Message message, const Fields& fields);
  void Arrive(bool after_cq);
  bool AddCaller();
  void Qrz(Ticks earliest_ms, Ticks latest_ms);
  void StartPending(size_t i);
  void EndCallerTx(size_t i);
  void Leave(size_t i, Departure::Why why);
  int FindCurrent() const;
  Caller* ByStation(int station);
  std::string TextOf(const Caller& c, Say say);
  Ticks Duration(const std::string& text, double wpm) const;
  Ticks Delay(int64_t min_ms, int64_t max_ms);
  void Emit(BandEvent::Kind kind, const Transmission& tx);

  RunConfig config_;
  DurationFn duration_;
  CallerDeck deck_;
  practice::PracticeRandom band_;  // delays, arrivals and the odd "?"

  Ticks now_ = 0;
  uint64_t next_id_ = 1;
  size_t next_deck_ = 0;
  std::vector<Caller> active_;
  std::vector<int> worked_;  // stations whose QSO ended with your TU, in order
  std::vector<int> duped_;   // worked stations that have come back once
  Ticks callers_end_ = 0;    // the end of the last caller transmission on the air
  // The station your log goes to: the last one your exchange reached as his
  // call (or one letter off it), until you log, CQ or send QSO B4. Kept when
  // he leaves, so a QSO logged after he gave up still names him.
  int target_ = kYou;
  bool target_got_exchange_ = false;

  struct YourTx {
    Transmission Tx;
    Message What = Message::Cq;
    Fields Heard;
  };
  std::optional<YourTx> you_;     // your message on the air, until it ends or is cut
  std::string exchange_sent_to_;  // the call your last exchange went to
  std::vector<LoggedQso> log_;
  std::vector<BandEvent> events_;
  std::vector<Departure> departures_;
};

}  // namespace kivo::pileup
