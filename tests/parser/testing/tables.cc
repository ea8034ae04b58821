#include "tests/parser/testing/tables.h"

#include "config/settings.h"

namespace kivo::parser::testing {

std::shared_ptr<const morse::CodeTables> RebuildTables(const TableSwitches& switches) {
  config::UpdateSettings([&](config::UserSettings& s) { s.Playprosigns = switches.prosigns; });
  morse::RebuildMorseTable(switches.extendedPunctuation, switches.europeanChars, switches.skip,
                           switches.skipList, switches.europeanSkipList);
  return morse::LiveCodeTables();
}

}  // namespace kivo::parser::testing
