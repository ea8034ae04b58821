#include "config/settings_bounds.h"

#include <cmath>
#include <limits>

#include "base/log.h"

namespace kivo::config {
namespace {

std::string Changed(const char* key, const std::string& from, const std::string& to) {
  return std::string(key) + " " + from + " is out of range; using " + to;
}

void Speed(const char* key, double low, double high, double* v, std::vector<std::string>* out) {
  if (*v >= kMinPlayableSpeed && *v <= kMaxPlayableSpeed) return;  // NaN fails both
  const double to = *v > kMaxPlayableSpeed ? high : low;
  out->push_back(Changed(key, log::Real(*v), log::Real(to)));
  *v = to;
}

}  // namespace

std::vector<std::string> BringIntoPlayableRange(UserSettings* s) {
  std::vector<std::string> out;
  Speed("character_speed", kMinCharacterSpeed, kMaxCharacterSpeed, &s->CharacterSpeed, &out);
  Speed("effective_speed", kMinEffectiveSpeed, kMaxEffectiveSpeed, &s->EffectiveSpeed, &out);
  Speed("iwr_speed", kMinIWRSpeed, kMaxIWRSpeed, &s->IWRSpeed, &out);
  if (!(s->EndSpeed >= 0)) {
    out.push_back(Changed("end_speed", log::Real(s->EndSpeed), "0"));
    s->EndSpeed = 0;
  } else if (s->EndSpeed > kMaxPlayableSpeed) {
    out.push_back(Changed("end_speed", log::Real(s->EndSpeed), log::Real(kMaxEndSpeed)));
    s->EndSpeed = kMaxEndSpeed;
  }
  if (s->Tone <= 0) {
    out.push_back(Changed("tone", std::to_string(s->Tone), std::to_string(kMinTone)));
    s->Tone = kMinTone;
  }
  if (s->IWRTone < 0) {  // 0 is an absent value, filled in by the loader
    out.push_back(Changed("iwr_tone", std::to_string(s->IWRTone), std::to_string(kMinIWRTone)));
    s->IWRTone = kMinIWRTone;
  }
  if (s->LifetimePlaySeconds < 0) {
    out.push_back(Changed("Lifetime_play_seconds", std::to_string(s->LifetimePlaySeconds), "0"));
    s->LifetimePlaySeconds = 0;
  }
  return out;
}

int64_t AddSaturating(int64_t total, int64_t seconds) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(total, seconds, &sum)) return sum;
  return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace kivo::config
