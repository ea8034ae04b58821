#include "tests/parser/testing/tables.h"

#include "config/settings.h"

namespace kivo::parser::testing {

std::shared_ptr<const morse::CodeTables> RebuildTables(const TableSwitches& switches) {
  config::UpdateSettings([&](config::UserSettings& s) { s.Playprosigns = switches.WithProsigns; });
  morse::RebuildMorseTable(switches.ExtendedPunctuation, switches.EuropeanChars, switches.WithSkip,
                           switches.SkipList, switches.EuropeanSkipList);
  return morse::LiveCodeTables();
}

}  // namespace kivo::parser::testing
