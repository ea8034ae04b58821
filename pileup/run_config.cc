#include "pileup/run_config.h"

#include <algorithm>
#include <cctype>

namespace kivo::pileup {

std::string_view RunModeName(RunMode mode) {
  switch (mode) {
    case RunMode::PileUp:
      return "Pile-up";
    case RunMode::SingleCalls:
      return "Single calls";
    case RunMode::Competition:
      return "Competition";
  }
  return "Pile-up";
}

std::string_view RunModeKey(RunMode mode) {
  switch (mode) {
    case RunMode::PileUp:
      return "pileup";
    case RunMode::SingleCalls:
      return "single";
    case RunMode::Competition:
      return "competition";
  }
  return "pileup";
}

std::optional<RunMode> RunModeFromKey(std::string_view key) {
  for (RunMode m : {RunMode::PileUp, RunMode::SingleCalls, RunMode::Competition})
    if (RunModeKey(m) == key) return m;
  return std::nullopt;
}

bool IsUsableCall(std::string_view call) {
  if (call.size() < 3 || call.size() > 12) return false;
  bool letter = false, digit = false;
  for (char c : call) {
    if (c >= 'A' && c <= 'Z')
      letter = true;
    else if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '/')
      return false;
  }
  return letter && digit && call.front() != '/' && call.back() != '/';
}

RunConfig ClampedConfig(RunConfig config) {
  for (char& c : config.MyCall) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!IsUsableCall(config.MyCall)) config.MyCall = "K1ABC";
  config.Minutes = std::clamp(config.Minutes, kMinMinutes, kMaxMinutes);
  config.Activity = std::clamp(config.Activity, kMinActivity, kMaxActivity);
  config.Wpm = std::clamp(config.Wpm, kMinWpm, kMaxWpm);
  config.BandwidthHz = std::clamp(config.BandwidthHz, kMinBandwidth, kMaxBandwidth);
  config.PitchHz = std::clamp(config.PitchHz, kMinPitch, kMaxPitch);
  return config;
}

}  // namespace kivo::pileup
