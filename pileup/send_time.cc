#include "pileup/send_time.h"

#include <sstream>

#include "morse/code_table.h"
#include "morse/timing.h"
#include "practice/send_duration.h"

namespace kivo::pileup {

Ticks SendTicks(const std::string& text, double wpm) {
  static const morse::CodeTables kTables =
      morse::BuildCodeTables(false, false, false, false, "", "");
  morse::Timing timing;
  timing.Dit = 1.2 / wpm;
  timing.Dah = 3 * timing.Dit;
  timing.ElementGap = timing.Dit;
  timing.CharGap = 3 * timing.Dit;
  timing.WordGap = 7 * timing.Dit;
  std::istringstream words(text);
  std::string word;
  Ticks total = 0;
  while (words >> word) total += practice::WordSamples(word, timing, kTables);
  return total;
}

}  // namespace kivo::pileup
