// The fixed table of English contractions that text preparation expands when
// the apostrophe is skipped. Entries are upper case (they are matched against
// normalised, upper-cased text) and each contraction holds exactly one
// straight apostrophe. Constant data; any thread.
#pragma once

#include <array>
#include <string_view>

namespace kivo::config {

struct Contraction {
  std::string_view From;  // "CAN'T"
  std::string_view To;    // "CANNOT"
};

extern const std::array<Contraction, 17> Contractions;

}  // namespace kivo::config
