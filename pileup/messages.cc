#include "pileup/messages.h"

#include <cstdio>
#include <vector>

namespace kivo::pileup {
namespace {

bool IsReport(std::string_view word) {
  return word.size() == 3 && (word[0] == '5' || word[0] == '4') &&
         (word[1] == 'N' || word[1] == '9' || (word[1] >= '1' && word[1] <= '8')) &&
         (word[2] == 'N' || word[2] == '9');
}

}  // namespace

Message NextEnterMessage(const Fields& fields, std::string_view exchange_sent_to) {
  if (fields.Call.empty()) return Message::Cq;
  if (fields.Call.find('?') != std::string::npos) return Message::HisCall;
  if (fields.Exchange.empty() || exchange_sent_to != fields.Call) return Message::Exchange;
  return Message::TuLog;
}

std::string SerialText(int serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", serial);
  return text;
}

std::string MessageText(Message message, std::string_view my_call, const Fields& fields,
                        int serial) {
  const std::string me(my_call);
  switch (message) {
    case Message::Cq:
      return "CQ " + me + " TEST";
    case Message::Exchange:
      return fields.Call + " 5NN " + SerialText(serial);
    case Message::TuLog:
      return "TU " + me;
    case Message::Tu:
      return "TU";
    case Message::MyCall:
      return me;
    case Message::HisCall:
      return fields.Call;
    case Message::QsoB4:
      return "QSO B4";
    case Message::Query:
      return "?";
    case Message::Agn:
      return "AGN";
  }
  return "";
}

int ExchangeSerial(std::string_view exchange) {
  // Serials 419..599 whose middle is a digit read like reports ("569"): such
  // a group is the serial when nothing else in the exchange is.
  int found = -1, report_like = -1;
  size_t i = 0;
  while (i < exchange.size()) {
    while (i < exchange.size() && exchange[i] == ' ') ++i;
    const size_t start = i;
    while (i < exchange.size() && exchange[i] != ' ') ++i;
    const std::string_view word = exchange.substr(start, i - start);
    bool digits = !word.empty() && word.size() <= 6;
    for (char c : word) digits = digits && c >= '0' && c <= '9';
    if (!digits) continue;
    int value = 0;
    for (char c : word) value = value * 10 + (c - '0');
    (IsReport(word) ? report_like : found) = value;
  }
  return found >= 0 ? found : report_like;
}

}  // namespace kivo::pileup
