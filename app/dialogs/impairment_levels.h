// The impairment levels as the Audio Impairments dialog offers them.
// Pure; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kivo::app {

// A level is stored as the index of its option.
inline constexpr std::array<std::string_view, 4> kImpairmentOptions = {"Off", "Light", "Heavy",
                                                                       "Severe"};

// The option a stored level shows: the level itself for 0..3; any other
// value (the synthesis treats it as Off) shows as "Off", so a Save then
// stores 0.
int ImpairmentOptionIndex(int64_t level);

}  // namespace kivo::app
