// The messages you send, as contest loggers name them, and their texts.
// Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace kivo::pileup {

enum class Message {
  Cq,        // "CQ <my call> TEST"
  Exchange,  // "<his call> 5NN <serial>"
  TuLog,     // "TU <my call>": ends the QSO and logs it
  Tu,        // F3 "TU"
  MyCall,    // F4 "<my call>"
  HisCall,   // F5 "<his call>" (also a partial call with "?")
  QsoB4,     // F6 "QSO B4"
  Query,     // F7 "?"
  Agn,       // F8 "AGN"
};

// What the two fields hold when a message is sent.
struct Fields {
  std::string Call;      // upper case, no spaces
  std::string Exchange;  // as typed
};

// The text of `message` from your call, the fields and your next serial.
std::string MessageText(Message message, std::string_view my_call, const Fields& fields,
                        int serial);

// The message Enter sends, as contest loggers have it: CQ with an empty
// Call; the call alone when it holds "?" (a partial call); your exchange
// while it has not yet gone to this call (`exchange_sent_to`) or the
// Exchange field is empty; otherwise TU, which logs the QSO.
Message NextEnterMessage(const Fields& fields, std::string_view exchange_sent_to);

// A serial as sent: at least three digits ("007").
std::string SerialText(int serial);

// The serial in an exchange as typed or sent: the last group of digits that
// is not a report ("5NN 123", "599 123", "123" all give 123), or else the
// last that reads like one ("5NN 569", "569" give 569); -1 when there is none.
int ExchangeSerial(std::string_view exchange);

}  // namespace kivo::pileup
