// Compiled by the project from the ITU table of call-sign series and the
// national allocations of each country; the weights are a rough estimate of
// how often each prefix is heard on the HF bands, not a measurement.
#include "practice/call_prefixes.h"

#include <array>

namespace kivo::practice {
namespace {

constexpr std::string_view kAll = "0123456789";

constexpr std::array kPrefixes = {
    // North America
    CallPrefix{"K", kAll, 120, "USA", "23"},
    CallPrefix{"W", kAll, 120, "USA", "23", "W#"},
    CallPrefix{"N", kAll, 80, "USA", "23"},
    CallPrefix{"AA", kAll, 15, "USA", "12"},
    CallPrefix{"AB", kAll, 12, "USA", "12"},
    CallPrefix{"AC", kAll, 10, "USA", "12"},
    CallPrefix{"AD", kAll, 12, "USA", "12"},
    CallPrefix{"AE", kAll, 12, "USA", "12"},
    CallPrefix{"AF", kAll, 10, "USA", "12"},
    CallPrefix{"AG", kAll, 10, "USA", "12"},
    CallPrefix{"AI", kAll, 8, "USA", "12"},
    CallPrefix{"AJ", kAll, 8, "USA", "12"},
    CallPrefix{"AK", kAll, 8, "USA", "12"},
    CallPrefix{"AL", "7", 4, "ALASKA", "12"},
    CallPrefix{"KH", "6", 4, "HAWAII", "123", "KH#"},
    CallPrefix{"KP", "4", 4, "PUERTORICO", "123", "KP#"},
    CallPrefix{"VE", "123456789", 40, "CANADA", "123", "VE#"},
    CallPrefix{"VA", "237", 15, "CANADA"},
    CallPrefix{"XE", "123", 8, "MEXICO", "123", "XE#"},
    // Europe
    CallPrefix{"G", "0345678", 40, "ENGLAND", "123", "G"},
    CallPrefix{"M", "013567", 40, "ENGLAND"},
    CallPrefix{"2E", "01", 8, "ENGLAND"},
    CallPrefix{"GM", "0345", 10, "SCOTLAND", "123", "GM"},
    CallPrefix{"GW", "0345", 8, "WALES", "123", "GW"},
    CallPrefix{"GI", "0345", 4, "NIRELAND", "123", "GI"},
    CallPrefix{"EI", "23456789", 8, "IRELAND", "123", "EI"},
    CallPrefix{"DL", kAll, 70, "GERMANY", "123", "DL"},
    CallPrefix{"DK", kAll, 25, "GERMANY"},
    CallPrefix{"DJ", kAll, 20, "GERMANY"},
    CallPrefix{"DF", kAll, 15, "GERMANY"},
    CallPrefix{"DO", kAll, 10, "GERMANY"},
    CallPrefix{"F", "123456789", 40, "FRANCE", "123", "F"},
    CallPrefix{"I", "012345678", 25, "ITALY", "123", "I"},
    CallPrefix{"IK", "012345678", 20, "ITALY"},
    CallPrefix{"IZ", "012345678", 20, "ITALY"},
    CallPrefix{"EA", "123456789", 40, "SPAIN", "123", "EA"},
    CallPrefix{"CT", "1237", 10, "PORTUGAL", "123", "CT"},
    CallPrefix{"ON", "345678", 20, "BELGIUM", "123", "ON"},
    CallPrefix{"PA", kAll, 25, "NETHERLANDS", "123", "PA"},
    CallPrefix{"PD", kAll, 8, "NETHERLANDS"},
    CallPrefix{"HB", "9", 15, "SWITZERLAND", "123", "HB#"},
    CallPrefix{"OE", "123456789", 15, "AUSTRIA", "123", "OE"},
    CallPrefix{"OK", "12", 25, "CZECHIA", "123", "OK"},
    CallPrefix{"OM", "2345678", 10, "SLOVAKIA", "123", "OM"},
    CallPrefix{"SP", kAll, 30, "POLAND", "123", "SP"},
    CallPrefix{"OH", kAll, 15, "FINLAND", "123", "OH"},
    CallPrefix{"SM", kAll, 20, "SWEDEN", "123", "SM"},
    CallPrefix{"LA", kAll, 10, "NORWAY", "123", "LA"},
    CallPrefix{"OZ", kAll, 12, "DENMARK", "123", "OZ"},
    CallPrefix{"YU", "1234567", 8, "SERBIA"},
    CallPrefix{"9A", "1235", 12, "CROATIA", "123", "9A"},
    CallPrefix{"S5", "1234579", 10, "SLOVENIA", "123", "S5"},
    CallPrefix{"HA", kAll, 12, "HUNGARY", "123", "HA"},
    CallPrefix{"YO", kAll, 10, "ROMANIA", "123", "YO"},
    CallPrefix{"LZ", "12345", 10, "BULGARIA", "123", "LZ"},
    CallPrefix{"SV", "123456789", 8, "GREECE", "123", "SV"},
    CallPrefix{"UA", "13469", 40, "RUSSIA", "123", "UA"},
    CallPrefix{"RA", "13469", 15, "RUSSIA"},
    CallPrefix{"UR", kAll, 15, "UKRAINE", "123", "UR"},
    CallPrefix{"YL", "23", 5, "LATVIA", "123", "YL"},
    CallPrefix{"LY", "12345", 6, "LITHUANIA", "123", "LY"},
    CallPrefix{"ES", "12345678", 6, "ESTONIA", "123", "ES"},
    CallPrefix{"EU", "12345678", 5, "BELARUS"},
    CallPrefix{"TA", "12345", 5, "TURKEY", "123", "TA"},
    // Asia and the Pacific
    CallPrefix{"JA", kAll, 40, "JAPAN", "123", "JA#"},
    CallPrefix{"JH", kAll, 15, "JAPAN"},
    CallPrefix{"JR", kAll, 10, "JAPAN"},
    CallPrefix{"HL", "12345", 8, "KOREA", "123", "HL"},
    CallPrefix{"BY", "1234", 6, "CHINA"},
    CallPrefix{"VU", "23", 5, "INDIA"},
    CallPrefix{"4X", "1456", 5, "ISRAEL"},
    CallPrefix{"VK", "12345678", 20, "AUSTRALIA", "123", "VK#"},
    CallPrefix{"ZL", "1234", 10, "NEWZEALAND", "123", "ZL"},
    // South America and Africa
    CallPrefix{"PY", "1234567", 20, "BRAZIL", "123", "PY#"},
    CallPrefix{"LU", "123456789", 12, "ARGENTINA", "123", "LU"},
    CallPrefix{"CE", "123", 5, "CHILE", "123", "CE"},
    CallPrefix{"CX", "12345", 4, "URUGUAY", "123", "CX"},
    CallPrefix{"HK", "134", 4, "COLOMBIA"},
    CallPrefix{"ZS", "1256", 8, "SOUTHAFRICA", "123", "ZS"},
};

}  // namespace

std::span<const CallPrefix> CallPrefixes() { return kPrefixes; }

}  // namespace kivo::practice
