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
    CallPrefix{"K", kAll, 120, "USA"},
    CallPrefix{"W", kAll, 120, "USA"},
    CallPrefix{"N", kAll, 80, "USA"},
    CallPrefix{"AA", kAll, 15, "USA"},
    CallPrefix{"AB", kAll, 12, "USA"},
    CallPrefix{"AC", kAll, 10, "USA"},
    CallPrefix{"AD", kAll, 12, "USA"},
    CallPrefix{"AE", kAll, 12, "USA"},
    CallPrefix{"AF", kAll, 10, "USA"},
    CallPrefix{"AG", kAll, 10, "USA"},
    CallPrefix{"AI", kAll, 8, "USA"},
    CallPrefix{"AJ", kAll, 8, "USA"},
    CallPrefix{"AK", kAll, 8, "USA"},
    CallPrefix{"AL", "7", 4, "ALASKA"},
    CallPrefix{"KH", "6", 4, "HAWAII"},
    CallPrefix{"KP", "4", 4, "PUERTORICO"},
    CallPrefix{"VE", "123456789", 40, "CANADA"},
    CallPrefix{"VA", "237", 15, "CANADA"},
    CallPrefix{"XE", "123", 8, "MEXICO"},
    // Europe
    CallPrefix{"G", "0345678", 40, "ENGLAND"},
    CallPrefix{"M", "013567", 40, "ENGLAND"},
    CallPrefix{"2E", "01", 8, "ENGLAND"},
    CallPrefix{"GM", "0345", 10, "SCOTLAND"},
    CallPrefix{"GW", "0345", 8, "WALES"},
    CallPrefix{"GI", "0345", 4, "NIRELAND"},
    CallPrefix{"EI", "23456789", 8, "IRELAND"},
    CallPrefix{"DL", kAll, 70, "GERMANY"},
    CallPrefix{"DK", kAll, 25, "GERMANY"},
    CallPrefix{"DJ", kAll, 20, "GERMANY"},
    CallPrefix{"DF", kAll, 15, "GERMANY"},
    CallPrefix{"DO", kAll, 10, "GERMANY"},
    CallPrefix{"F", "123456789", 40, "FRANCE"},
    CallPrefix{"I", "012345678", 25, "ITALY"},
    CallPrefix{"IK", "012345678", 20, "ITALY"},
    CallPrefix{"IZ", "012345678", 20, "ITALY"},
    CallPrefix{"EA", "123456789", 40, "SPAIN"},
    CallPrefix{"CT", "1237", 10, "PORTUGAL"},
    CallPrefix{"ON", "345678", 20, "BELGIUM"},
    CallPrefix{"PA", kAll, 25, "NETHERLANDS"},
    CallPrefix{"PD", kAll, 8, "NETHERLANDS"},
    CallPrefix{"HB", "9", 15, "SWITZERLAND"},
    CallPrefix{"OE", "123456789", 15, "AUSTRIA"},
    CallPrefix{"OK", "12", 25, "CZECHIA"},
    CallPrefix{"OM", "2345678", 10, "SLOVAKIA"},
    CallPrefix{"SP", kAll, 30, "POLAND"},
    CallPrefix{"OH", kAll, 15, "FINLAND"},
    CallPrefix{"SM", kAll, 20, "SWEDEN"},
    CallPrefix{"LA", kAll, 10, "NORWAY"},
    CallPrefix{"OZ", kAll, 12, "DENMARK"},
    CallPrefix{"YU", "1234567", 8, "SERBIA"},
    CallPrefix{"9A", "1235", 12, "CROATIA"},
    CallPrefix{"S5", "1234579", 10, "SLOVENIA"},
    CallPrefix{"HA", kAll, 12, "HUNGARY"},
    CallPrefix{"YO", kAll, 10, "ROMANIA"},
    CallPrefix{"LZ", "12345", 10, "BULGARIA"},
    CallPrefix{"SV", "123456789", 8, "GREECE"},
    CallPrefix{"UA", "13469", 40, "RUSSIA"},
    CallPrefix{"RA", "13469", 15, "RUSSIA"},
    CallPrefix{"UR", kAll, 15, "UKRAINE"},
    CallPrefix{"YL", "23", 5, "LATVIA"},
    CallPrefix{"LY", "12345", 6, "LITHUANIA"},
    CallPrefix{"ES", "12345678", 6, "ESTONIA"},
    CallPrefix{"EU", "12345678", 5, "BELARUS"},
    CallPrefix{"TA", "12345", 5, "TURKEY"},
    // Asia and the Pacific
    CallPrefix{"JA", kAll, 40, "JAPAN"},
    CallPrefix{"JH", kAll, 15, "JAPAN"},
    CallPrefix{"JR", kAll, 10, "JAPAN"},
    CallPrefix{"HL", "12345", 8, "KOREA"},
    CallPrefix{"BY", "1234", 6, "CHINA"},
    CallPrefix{"VU", "23", 5, "INDIA"},
    CallPrefix{"4X", "1456", 5, "ISRAEL"},
    CallPrefix{"VK", "12345678", 20, "AUSTRALIA"},
    CallPrefix{"ZL", "1234", 10, "NEWZEALAND"},
    // South America and Africa
    CallPrefix{"PY", "1234567", 20, "BRAZIL"},
    CallPrefix{"LU", "123456789", 12, "ARGENTINA"},
    CallPrefix{"CE", "123", 5, "CHILE"},
    CallPrefix{"CX", "12345", 4, "URUGUAY"},
    CallPrefix{"HK", "134", 4, "COLOMBIA"},
    CallPrefix{"ZS", "1256", 8, "SOUTHAFRICA"},
};

}  // namespace

std::span<const CallPrefix> CallPrefixes() { return kPrefixes; }

}  // namespace kivo::practice
