// The common CW abbreviations and Q codes of amateur operating.
#pragma once

#include <span>
#include <string_view>

namespace kivo::practice {

struct Abbreviation {
  std::string_view Text;     // as sent
  std::string_view Meaning;  // in plain English, for help texts
};

// The whole table, every text distinct and in capitals.
std::span<const Abbreviation> Abbreviations();

}  // namespace kivo::practice
