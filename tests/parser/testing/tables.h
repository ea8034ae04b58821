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
  bool extendedPunctuation = false;
  bool europeanChars = false;
  bool prosigns = false;
  bool skip = false;
  std::string skipList;
  std::string europeanSkipList;

  TableSwitches& Extended() { return extendedPunctuation = true, *this; }
  TableSwitches& European(std::string skipped = "") {
    europeanChars = true;
    europeanSkipList = std::move(skipped);
    return *this;
  }
  TableSwitches& Prosigns() { return prosigns = true, *this; }
  TableSwitches& Skip(std::string list) {
    skip = true;
    skipList = std::move(list);
    return *this;
  }
};

// Sets Playprosigns in the live settings, runs RebuildMorseTable with the
// other switches and returns the snapshot it published.
std::shared_ptr<const morse::CodeTables> RebuildTables(const TableSwitches& switches);

}  // namespace kivo::parser::testing
