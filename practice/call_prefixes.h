// The amateur prefixes the callsign generator draws from: the ITU
// allocations of the countries most heard on the air, with rough weights for
// how often each is heard.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kivo::practice {

struct CallPrefix {
  std::string_view
      Prefix;  // letters, or a digit and a letter ("9A"), or a letter and a digit ("S5")
  std::string_view Digits;   // the call-area digits that follow it
  uint32_t Weight;           // relative frequency on the air
  std::string_view Country;  // key of the places table (qso_tables.h)
  // The suffix lengths issued behind this prefix ("23": two or three
  // letters). US calls follow their formats: K, N and W take 1x2 and 1x3
  // calls, the A prefixes 2x1 and 2x2 only.
  std::string_view Suffixes = "123";
  // What a guest from abroad puts in front of his own call when operating
  // in this country ("DL", "W#" with # the call-area digit); empty on every
  // entry but one per country that guests use.
  std::string_view Guest = "";
};

// The whole table, at least 60 entries, every prefix distinct.
std::span<const CallPrefix> CallPrefixes();

}  // namespace kivo::practice
