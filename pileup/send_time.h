// How long a text takes to send at a speed in standard timing (a dit is
// 1.2 / wpm seconds), each element and gap truncated to whole samples as the
// tone generators do, the closing word gap included. The simulator's
// default clock for every message. Pure; any thread.
#pragma once

#include <string>

#include "pileup/run_config.h"

namespace kivo::pileup {

Ticks SendTicks(const std::string& text, double wpm);

}  // namespace kivo::pileup
