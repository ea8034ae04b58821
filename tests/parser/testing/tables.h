// Live code tables for parser tests, built the way the program builds them.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "morse/code_table.h"

namespace kivo::parser::testing {

// The switches of one rebuild; set the ones a test needs:
//   TableSwitches().Prosigns().Skip("<bt>=")
struct TableSwitches {
  bool ExtendedPunctuation = false;
  bool EuropeanChars = false;
  bool WithProsigns = false;
  bool WithSkip = false;
  std::string SkipList;
  std::string EuropeanSkipList;

  TableSwitches& Extended() { return ExtendedPunctuation = true, *this; }
  TableSwitches& European(std::string skipped = "") {
    EuropeanChars = true;
    EuropeanSkipList = std::move(skipped);
    return *this;
  }
  TableSwitches& Prosigns() { return WithProsigns = true, *this; }
  TableSwitches& Skip(std::string list) {
    WithSkip = true;
    SkipList = std::move(list);
    return *this;
  }
};

// Sets Playprosigns in the live settings, runs RebuildMorseTable with the
// other switches and returns the snapshot it published.
std::shared_ptr<const morse::CodeTables> RebuildTables(const TableSwitches& switches);

}  // namespace kivo::parser::testing
