// Compiled by the project from the operating practice of the amateur
// service: the abbreviations heard in everyday CW contacts, and the Q codes
// of the ITU series as amateurs use them.
#include "practice/abbreviations.h"

#include <array>

namespace kivo::practice {
namespace {

constexpr std::array kAbbreviations = {
    Abbreviation{"ABT", "about"},
    Abbreviation{"AGN", "again"},
    Abbreviation{"ANT", "antenna"},
    Abbreviation{"BK", "break"},
    Abbreviation{"B4", "before"},
    Abbreviation{"BTU", "back to you"},
    Abbreviation{"CFM", "confirm"},
    Abbreviation{"CL", "closing station"},
    Abbreviation{"CPY", "copy"},
    Abbreviation{"CQ", "calling any station"},
    Abbreviation{"CUL", "see you later"},
    Abbreviation{"DE", "from"},
    Abbreviation{"DR", "dear"},
    Abbreviation{"DX", "distance, a far station"},
    Abbreviation{"ES", "and"},
    Abbreviation{"FB", "fine business, excellent"},
    Abbreviation{"FER", "for"},
    Abbreviation{"GA", "good afternoon, go ahead"},
    Abbreviation{"GE", "good evening"},
    Abbreviation{"GM", "good morning"},
    Abbreviation{"GN", "good night"},
    Abbreviation{"GL", "good luck"},
    Abbreviation{"GUD", "good"},
    Abbreviation{"HI", "laughter"},
    Abbreviation{"HR", "here, hear"},
    Abbreviation{"HW", "how"},
    Abbreviation{"NR", "number"},
    Abbreviation{"NW", "now"},
    Abbreviation{"OM", "old man, any operator"},
    Abbreviation{"OP", "operator"},
    Abbreviation{"PSE", "please"},
    Abbreviation{"PWR", "power"},
    Abbreviation{"R", "received, roger"},
    Abbreviation{"RIG", "station equipment"},
    Abbreviation{"RPT", "report, repeat"},
    Abbreviation{"RST", "readability, strength, tone"},
    Abbreviation{"RX", "receiver"},
    Abbreviation{"SIG", "signal"},
    Abbreviation{"SKED", "schedule"},
    Abbreviation{"SRI", "sorry"},
    Abbreviation{"TEMP", "temperature"},
    Abbreviation{"TKS", "thanks"},
    Abbreviation{"TNX", "thanks"},
    Abbreviation{"TU", "thank you"},
    Abbreviation{"TX", "transmitter"},
    Abbreviation{"UR", "your, you are"},
    Abbreviation{"VY", "very"},
    Abbreviation{"WKD", "worked"},
    Abbreviation{"WX", "weather"},
    Abbreviation{"XYL", "wife"},
    Abbreviation{"YL", "young lady"},
    Abbreviation{"73", "best regards"},
    Abbreviation{"88", "love and kisses"},
    Abbreviation{"5NN", "599 in cut numbers"},
    Abbreviation{"QRG", "your exact frequency"},
    Abbreviation{"QRL", "is this frequency in use?"},
    Abbreviation{"QRM", "interference from other stations"},
    Abbreviation{"QRN", "static, atmospheric noise"},
    Abbreviation{"QRO", "increase power, high power"},
    Abbreviation{"QRP", "reduce power, low power"},
    Abbreviation{"QRQ", "send faster"},
    Abbreviation{"QRS", "send slower"},
    Abbreviation{"QRT", "stop sending, closing down"},
    Abbreviation{"QRU", "nothing more for you"},
    Abbreviation{"QRV", "ready"},
    Abbreviation{"QRX", "wait, stand by"},
    Abbreviation{"QRZ", "who is calling me?"},
    Abbreviation{"QSB", "fading"},
    Abbreviation{"QSK", "full break-in"},
    Abbreviation{"QSL", "acknowledge receipt, a confirmation card"},
    Abbreviation{"QSO", "a contact"},
    Abbreviation{"QSP", "relay a message"},
    Abbreviation{"QSY", "change frequency"},
    Abbreviation{"QTH", "location"},
    Abbreviation{"QTR", "exact time"},
};

}  // namespace

std::span<const Abbreviation> Abbreviations() { return kAbbreviations; }

}  // namespace kivo::practice
